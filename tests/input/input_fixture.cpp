/*
 * Supplies the texts that the input tests paste, and the helpers that paste them, read a widget
 * back and fetch the stored bytes. A test gives a Hostile's text to paste and compares shownText
 * with its taken member, which is the same text after cleaning. inModal registers the action
 * before it runs the opening routine, and checks after that routine returns that the action ran.
 */
#include "input_fixture.h"

#include "store/database.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <string>

namespace korvana::test {

// Built on the first call and kept until the program ends, so the reference stays valid and later
// calls cost nothing.
const QString& tenMegabytes() {
    static const QString text = [] {
        const QString unit = QStringLiteral("Příliš žluťoučký kůň 😀 úpěl ďábelské ódy 𝄞\n");
        QString t;
        // Whole units are added, so the last one may pass ten million by up to unit.size() - 1;
        // the extra reserve covers that.
        t.reserve(10'000'000 + unit.size());
        while (t.size() < 10'000'000)
            t += unit;
        return t;
    }();
    return text;
}

const std::vector<Hostile>& hostileTexts() {
    static const std::vector<Hostile> texts = [] {
        const QChar nul(0);
        const QString emoji = QStringLiteral("😀👍🏽𝄞");
        // Sixteen units or fifteen code points, times 40: 600 code points exceed the item name's
        // 255, while 640 units fit a line edit.
        const QString overLong = QStringLiteral("Dlouhá ulice 😀 ").repeated(40);
        return std::vector<Hostile>{
            {"ten megabytes", tenMegabytes(), tenMegabytes()},
            {"NUL characters", QStringLiteral("ab") + nul + QStringLiteral("cd") + nul,
             QStringLiteral("abcd")},
            // More NULs than any field takes in at once: the text behind them still comes in.
            {"NULs before an over-long text", QString(nul).repeated(40'000) + overLong, overLong},
            {"right-to-left marks", QStringLiteral("\u200Fשלום \u202Eabc\u202C"),
             QStringLiteral("\u200Fשלום \u202Eabc\u202C")},
            {"characters outside the BMP", emoji.repeated(120), emoji.repeated(120)},
            {"a lone high surrogate", QStringLiteral("a") + QChar(0xD83D) + QStringLiteral("b"),
             QStringLiteral("a\uFFFDb")},
            {"a lone low surrogate", QStringLiteral("a") + QChar(0xDE00) + QStringLiteral("b"),
             QStringLiteral("a\uFFFDb")},
        };
    }();
    return texts;
}

QString firstCodePoints(const QString& text, qsizetype count) {
    // Each code point takes at most two units, so a prefix of twice the count holds them all.
    const QList<uint> points = text.left(2 * count).toUcs4();
    // If the prefix ends on half a pair, the 2 * count - 1 units before it hold at least count
    // code points, so the min drops that half.
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(points.constData()),
                             std::min(count, points.size()));
}

qsizetype codePoints(const QString& text) {
    return text.toUcs4().size();
}

void paste(QWidget* widget, const QString& text) {
    QApplication::clipboard()->setText(text);
    widget->setFocus();
    QWidget* target = widget;
    // An editable combo box keeps its text in an inner line edit, which is where the key has to
    // go.
    if (auto* combo = qobject_cast<QComboBox*>(widget); combo && combo->lineEdit())
        target = combo->lineEdit();
    QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
}

QString shownText(QWidget* widget) {
    if (auto* memo = qobject_cast<QPlainTextEdit*>(widget))
        return memo->toPlainText();
    if (auto* combo = qobject_cast<QComboBox*>(widget))
        return combo->currentText();
    if (auto* line = qobject_cast<QLineEdit*>(widget))
        return line->text();
    ADD_FAILURE() << "no text field: " << widget->objectName().toStdString();
    return {};
}

QByteArray storedBytes(Database& db, const char* table, const char* column, const char* where) {
    // The statement names only the program's own tables and columns, never outside input.
    const std::string sql =
        std::string("SELECT CAST(") + column + " AS BLOB) FROM " + table + " WHERE " + where;
    // The cast to BLOB hands over the bytes undecoded; read as a string, malformed ones could be
    // replaced unnoticed.
    SQLite::Statement q(db.sql(), sql);
    if (!q.executeStep()) {
        ADD_FAILURE() << "no row: " << sql;
        return {};
    }
    const SQLite::Column c = q.getColumn(0);
    // The blob pointer belongs to the statement, so the bytes are copied before q is destroyed.
    return QByteArray(static_cast<const char*>(c.getBlob()), c.getBytes());
}

void InputTest::inModal(const std::function<void()>& open,
                        const std::function<void(QWidget*)>& act) {
    // Without this flag a routine that opens no window would pass, with act never run.
    bool ran = false;
    onNextModal([&](QWidget* modal) {
        ran = true;
        act(modal);
        // act may have closed the window itself, for instance by saving; then there is nothing
        // left to click.
        if (modal->isVisible()) {
            // The item editor and the VAT dialog leave only through Storno.
            if (auto* storno = modal->findChild<QWidget*>(QStringLiteral("cmdPFakturyStorno")))
                QTest::mouseClick(storno, Qt::LeftButton);
            else if (auto* other = modal->findChild<QWidget*>(QStringLiteral("cmdStorno")))
                QTest::mouseClick(other, Qt::LeftButton);
        }
    });
    open();
    EXPECT_TRUE(ran);
}

} // namespace korvana::test
