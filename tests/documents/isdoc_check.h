#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace korvana::test {

// An ISDOC file read back as a tree: the test's own reading, not the writer's.
struct XmlNode {
    QString name;
    QString text;
    std::vector<XmlNode> children;

    const XmlNode* child(const QString& n) const {
        for (const XmlNode& c : children)
            if (c.name == n)
                return &c;
        return nullptr;
    }
    std::vector<const XmlNode*> all(const QString& n) const {
        std::vector<const XmlNode*> out;
        for (const XmlNode& c : children)
            if (c.name == n)
                out.push_back(&c);
        return out;
    }
    // The text at a path of child names ("LegalMonetaryTotal/PayableAmount"); a null string when
    // there is no such element.
    QString at(const QString& path) const {
        const XmlNode* node = this;
        for (const QString& part : path.split(u'/')) {
            node = node->child(part);
            if (!node)
                return QString();
        }
        return node->text;
    }
    // Every element below, by name.
    void collect(std::vector<const XmlNode*>& out) const {
        for (const XmlNode& c : children) {
            out.push_back(&c);
            c.collect(out);
        }
    }
};

// Reads an ISDOC document; every element must be in the ISDOC namespace. Attributes become
// children named "@name".
XmlNode parseXml(const QByteArray& bytes);

// An amount in whole haléře; fails the test on anything but a plain two-decimal number.
std::int64_t cents(const QString& text);

// xmllint against the official schema; empty when the file is valid, else what xmllint said.
QString schemaErrors(const QString& file);

// The ISDOC a PDF carries, as pdfdetach saves it: the PDF must carry that one file, invoice.isdoc.
// Empty, the test failed, when it does not.
QByteArray detachedIsdoc(const QString& pdfPath);

// The rules for a domestic invoice that the schema cannot express, as the ISDOC rules state them.
void expectDomesticRules(const XmlNode& invoice);

} // namespace korvana::test
