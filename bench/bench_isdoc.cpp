// The ISDOC export of a whole period on ten years of data: all 20,000 invoices, one file each,
// against its floor, a raw QXmlStreamWriter loop writing the same elements to the same files,
// each file written beside, synced and renamed into place (QSaveFile) as the export writes it.
// The floor checks first that it writes the export's files byte for byte.
#include "decade.h"

#include "print/isdoc_export.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <benchmark/benchmark.h>

#include <variant>

namespace {

using namespace korvana;

const QDate kFirst(1900, 1, 1);
const QDate kLast(2100, 12, 31);

bench::DecadeRoot& decade() {
    static bench::DecadeRoot root(sample::kDecade);
    return root;
}

QString outputFolder() {
    static QTemporaryDir folder;
    return folder.path();
}

PeriodExport exportAll() {
    return exportIsdocPeriod(*decade().session, kFirst, kLast, outputFolder(),
                             [](int, int) { return true; });
}

void BM_IsdocPeriodExport(benchmark::State& state) {
    exportAll(); // every invoice has its UUID from here on, as on any later export
    int written = 0;
    for (auto _ : state)
        written = exportAll().written;
    state.counters["files"] = written;
}
BENCHMARK(BM_IsdocPeriodExport)->Unit(benchmark::kMillisecond)->UseRealTime();

// One file's elements as the export wrote them, to be written again without the program.
struct Start {
    QString name;
    QXmlStreamAttributes attributes;
};
struct End {};
struct Text {
    QString text;
};
using Event = std::variant<Start, End, Text>;

struct FileElements {
    QString path;
    QByteArray bytes; // as the export wrote them
    std::vector<Event> events;
};

std::vector<FileElements> readExportedFiles() {
    exportAll();
    std::vector<FileElements> files;
    const QDir folder(outputFolder());
    for (const QString& name : folder.entryList(QDir::Files, QDir::Name)) {
        QFile in(folder.filePath(name));
        in.open(QIODevice::ReadOnly);
        FileElements file{folder.filePath(name), in.readAll(), {}};
        QXmlStreamReader reader(file.bytes);
        while (!reader.atEnd()) {
            reader.readNext();
            if (reader.isStartElement())
                file.events.push_back(Start{reader.name().toString(), reader.attributes()});
            else if (reader.isEndElement())
                file.events.push_back(End{});
            else if (reader.isCharacters() && !reader.isWhitespace())
                file.events.push_back(Text{reader.text().toString()});
        }
        files.push_back(std::move(file));
    }
    return files;
}

// The floor's own way of writing one file: each element written by hand with the writer straight
// on a file beside the target, synced and renamed into place (QSaveFile, as the export does).
void writeRaw(const FileElements& file, const QString& ns) {
    QSaveFile out(file.path);
    out.open(QIODevice::WriteOnly);
    // The declaration as the export's (a writer on a device would add the encoding, UTF-8 all
    // the same).
    out.write("<?xml version=\"1.0\"?>");
    QXmlStreamWriter xml(&out);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(1);
    xml.writeDefaultNamespace(ns);
    bool root = true;
    for (std::size_t i = 0; i < file.events.size(); ++i) {
        const Event& event = file.events[i];
        if (const auto* start = std::get_if<Start>(&event)) {
            // Every element is in the default namespace, declared once on the root.
            if (root)
                xml.writeStartElement(ns, start->name);
            else
                xml.writeStartElement(start->name);
            root = false;
            xml.writeAttributes(start->attributes);
            // An element with no text is written with its end tag, as a text element.
            if (i + 1 < file.events.size() && std::holds_alternative<End>(file.events[i + 1]))
                xml.writeCharacters(QString());
        } else if (const auto* text = std::get_if<Text>(&event)) {
            xml.writeCharacters(text->text);
        } else {
            xml.writeEndElement();
        }
    }
    xml.writeEndDocument();
    out.commit();
}

void BM_IsdocRawFloor(benchmark::State& state) {
    static const std::vector<FileElements> files = readExportedFiles();
    const QString ns = QStringLiteral("http://isdoc.cz/namespace/2013");
    // The floor is fair only while it writes what the export writes, byte for byte.
    for (const FileElements& file : files) {
        writeRaw(file, ns);
        QFile written(file.path);
        written.open(QIODevice::ReadOnly);
        if (written.readAll() != file.bytes) {
            state.SkipWithError("the floor does not write the export's bytes");
            return;
        }
    }
    for (auto _ : state)
        for (const FileElements& file : files)
            writeRaw(file, ns);
    state.counters["files"] = static_cast<double>(files.size());
}
BENCHMARK(BM_IsdocRawFloor)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    return korvana::bench::runWidgetBenchmarks(argc, argv);
}
