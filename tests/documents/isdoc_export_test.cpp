/*
 * Exercises the ISDOC export as a user meets it: a single invoice, a whole date range, the menu
 * commands of the main window and the button in the print preview. Invoices go into the fixture's
 * database, answers for file choices are queued on prompts() before the call that uses them, and
 * the outcome is read from the recorded messages and from the files on disk. Where a command opens
 * a modal dialog, the test registers a callback with onNextModal first, because the dialog runs
 * inside the trigger and the assertions after it expect the dialog to be finished.
 */
#include "document_fixture.h"
#include "isdoc_check.h"
#include "support/sample_data.h"

#include "backup/backup.h"
#include "print/isdoc_export.h"
#include "print/preview_window.h"
#include "ui/invoices/invoice_panel.h"
#include "ui/invoices/invoice_routines.h"
#include "ui/printing/isdoc_period.h"
#include "ui/widgets/date_edit.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>

namespace korvana::test {
namespace {

// target() takes its name from isdocFileName, so a change of naming moves the expected path along
// with it. The tests that must hold the name still spell it out, as Faktura_00000000007.isdoc.
class IsdocExportTest : public DocumentTest {
protected:
    QString isdocFolder() const { return paths().isdocFolder(); }
    QString target(std::int32_t number) const {
        return QDir(isdocFolder()).filePath(isdocFileName(number));
    }
    // An invoice with one item, issued on `issued`.
    void addInvoiceWithItem(std::int32_t number,
                            const QString& issued = QStringLiteral("01.03.2024")) {
        // The item matters: an invoice without one is refused by the export. The dates are set
        // here so that a test depends on values it can see.
        InvoiceRow row = invoice(number);
        row.DatumVystaveni = issued;
        row.DatumSplatnosti = QStringLiteral("15.03.2024");
        addInvoice(row);
        addItem(number, QStringLiteral("Věc"), 1, QStringLiteral("ks"), 100, 20);
    }
    // Reads the UUID back from the written file and not from the database, so a comparison covers
    // the whole way from the stored row to the XML.
    QString exported(std::int32_t number) {
        prompts().chooseFileNext(target(number));
        ExportIsdoc(session(), prompts(), number);
        return parseXml(fileBytes(target(number))).at(QStringLiteral("UUID"));
    }
    static QStringList filesIn(const QString& folder) {
        // Hidden and system files are listed too, so a temporary file left behind breaks a
        // comparison of the folder. Sorting by name lets the result be compared with a literal
        // list.
        return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    }
};

TEST_F(IsdocExportTest, SavesOneInvoiceAsThePdfSaveDoes) {
    addInvoiceWithItem(7);
    prompts().chooseFileNext(target(7));
    ExportIsdoc(session(), prompts(), 7);

    // ASSERT and not EXPECT, since the next line takes a reference to element 0.
    ASSERT_EQ(prompts().fileRequests().size(), 1u);
    const FileRequest& request = prompts().fileRequests()[0];
    EXPECT_EQ(request.mode, FileRequest::Mode::Save);
    EXPECT_EQ(request.title, QStringLiteral("Uložení..."));
    EXPECT_EQ(request.folder, isdocFolder());
    // The number is padded to eleven digits: 7 becomes 00000000007.
    EXPECT_EQ(request.fileName, QStringLiteral("Faktura_00000000007.isdoc"));
    EXPECT_EQ(request.filter, QStringLiteral("ISDOC (*.isdoc)|*.isdoc"));
    EXPECT_EQ(filesIn(isdocFolder()), QStringList{QStringLiteral("Faktura_00000000007.isdoc")});
    EXPECT_EQ(schemaErrors(target(7)), QString());
    ASSERT_EQ(prompts().messages().size(), 1u);
    EXPECT_EQ(prompts().messages()[0].message.text,
              QStringLiteral("Faktura byla uložena do ") + target(7));
    EXPECT_FALSE(prompts().messages()[0].busy);

    // The payment as the invoice stores it: its due date, the supplier's account as an IBAN.
    const QByteArray first = fileBytes(target(7));
    const XmlNode saved = parseXml(first);
    EXPECT_EQ(saved.at(QStringLiteral("PaymentMeans/Payment/PaymentMeansCode")),
              QStringLiteral("42"));
    EXPECT_EQ(saved.at(QStringLiteral("PaymentMeans/Payment/Details/PaymentDueDate")),
              QStringLiteral("2024-03-15"));
    // The IBAN holds the bank code 0800 after the two check digits 65, then the account
    // 19-2000145399 with its prefix padded to six digits: 000019 and 2000145399.
    EXPECT_EQ(saved.at(QStringLiteral("PaymentMeans/Payment/Details/IBAN")),
              QStringLiteral("CZ6508000000192000145399"));

    // Over the same file: asked first; No leaves it, Yes writes it again with the same UUID.
    const QString uuid = saved.at(QStringLiteral("UUID"));
    // The length of 32 hexadecimal digits and four hyphens, without braces. It also rules out an
    // empty UUID, which would compare equal to another empty one.
    EXPECT_EQ(uuid.size(), 36);
    // Drops the messages of the first export, so that the count below covers the second one alone.
    prompts().clear();
    prompts().answer(Answer::No);
    prompts().chooseFileNext(target(7));
    ExportIsdoc(session(), prompts(), 7);
    ASSERT_EQ(prompts().messages().size(), 1u);
    EXPECT_EQ(prompts().messages()[0].message.title, QStringLiteral("Upozornění !!!"));
    EXPECT_EQ(fileBytes(target(7)), first);
    EXPECT_EQ(exported(7), uuid);
    // Equal bytes and not just an equal UUID: nothing in the file may depend on the time of the
    // export or on a value made afresh for it.
    EXPECT_EQ(fileBytes(target(7)), first) << "the same invoice exports to the same bytes";
}

TEST_F(IsdocExportTest, RefusesAnInvoiceItCannotExportBeforeAnyDialog) {
    // The invoice is stored without items, which is the reason for the refusal.
    addInvoice(invoice(5));
    ExportIsdoc(session(), prompts(), 5);
    EXPECT_TRUE(prompts().fileRequests().empty());
    ASSERT_EQ(prompts().messages().size(), 1u);
    const auto& refused = prompts().messages()[0].message;
    EXPECT_EQ(refused.text, QStringLiteral("Fakturu č. 00000000005 nelze uložit jako ISDOC: "
                                           "faktura nemá žádnou položku."));
    EXPECT_EQ(refused.icon, Icon::Critical);
    // The folder may be created only after the invoice has been accepted, or a refused export
    // would leave an empty folder behind.
    EXPECT_FALSE(QFileInfo::exists(isdocFolder()));
}

TEST_F(IsdocExportTest, EachInvoiceKeepsItsUuidThroughBackupAndRestore) {
    addInvoiceWithItem(1);
    addInvoiceWithItem(2);
    // The exports have to come before the backup: an invoice has its UUID once it has been
    // exported, and the backup can carry only what is stored by then.
    const QString one = exported(1);
    const QString two = exported(2);
    EXPECT_NE(one, two);

    const QString backupFile = QDir(paths().root()).filePath(QStringLiteral("zaloha.adm"));
    prompts().chooseFileNext(backupFile);
    backup::VytvoreniZalohy(session(), prompts(), QDate(2024, 3, 5));
    // Replacing invoice 1 takes its UUID out of the live database, so the value found after the
    // restore must come from the backup. Invoice 2 is left alone and shows that the restore keeps
    // a UUID that was still there.
    InvoiceStore(db()).remove(1);
    addInvoiceWithItem(1); // a new row under the old number has no UUID yet
    prompts().chooseFileNext(backupFile);
    backup::VlozeniZalohovanychDat(session(), prompts(), {});
    EXPECT_EQ(exported(1), one);
    EXPECT_EQ(exported(2), two);
}

TEST_F(IsdocExportTest, PeriodExportWritesTheInvoicesIssuedInItAndNamesThoseItSkips) {
    // The dates sit around the edges of March: 1 is a day early, 2 and 3 fall on the first and
    // last day and both count, 4 is a day late. Invoice 5 has a date that cannot be read and 6
    // lies in the period but has no items.
    addInvoiceWithItem(1, QStringLiteral("28.02.2024"));
    addInvoiceWithItem(2, QStringLiteral("01.03.2024"));
    addInvoiceWithItem(3, QStringLiteral("31.03.2024"));
    addInvoiceWithItem(4, QStringLiteral("01.04.2024"));
    addInvoiceWithItem(5, QStringLiteral("březen"));
    addInvoice(invoice(6)); // issued 01.03.2024, no items
    const QString folder = QDir(paths().root()).filePath(QStringLiteral("účetní"));
    QDir().mkpath(folder);

    std::vector<std::pair<int, int>> calls;
    const PeriodExport result = exportIsdocPeriod(session(), QDate(2024, 3, 1), QDate(2024, 3, 31),
                                                  folder, [&](int done, int total) {
                                                      calls.emplace_back(done, total);
                                                      return true;
                                                  });
    // Invoices 2 and 3. Skipping 5 and 6 is neither a cancellation nor a file failure, so the two
    // checks that follow stay clear.
    EXPECT_EQ(result.written, 2);
    EXPECT_FALSE(result.cancelled);
    EXPECT_EQ(result.failure, QFileDevice::NoError);
    EXPECT_EQ(filesIn(folder), (QStringList{QStringLiteral("Faktura_00000000002.isdoc"),
                                            QStringLiteral("Faktura_00000000003.isdoc")}));
    for (const QString& name : filesIn(folder))
        EXPECT_EQ(schemaErrors(QDir(folder).filePath(name)), QString()) << name.toStdString();
    // The total is 3 for invoices 2, 3 and 6; number 5 cannot be placed in the period and is not
    // counted. The first call comes before any work, and the skipped invoice 6 still moves the
    // progress on, which is why it reaches 3 with two files written.
    EXPECT_EQ(calls, (std::vector<std::pair<int, int>>{{0, 3}, {1, 3}, {2, 3}, {3, 3}}));

    // Invoices 1 and 4 are outside the period and go unmentioned. The two skipped ones are worded
    // differently: 5 could not be assigned to a period, 6 was assigned and then refused.
    const QString summary = periodExportSummary(result, folder);
    EXPECT_EQ(summary,
              QStringLiteral("Do složky %1 bylo uloženo souborů ISDOC: 2.\n\n"
                             "Vynechané faktury (2):\n"
                             "Fakturu č. 00000000005 nelze zařadit: v poli „Datum vystavení“ není "
                             "čitelné datum („březen“).\n"
                             "Fakturu č. 00000000006 nelze uložit jako ISDOC: faktura nemá žádnou "
                             "položku.")
                  .arg(QDir::toNativeSeparators(folder)));

    // A second export of the period gives the same files.
    const QByteArray two = fileBytes(QDir(folder).filePath(isdocFileName(2)));
    // The files of the first run are already there and the function is given no prompts, so the
    // repeated run has to cope with them by itself.
    exportIsdocPeriod(session(), QDate(2024, 3, 1), QDate(2024, 3, 31), folder,
                      [](int, int) { return true; });
    EXPECT_EQ(fileBytes(QDir(folder).filePath(isdocFileName(2))), two);
}

TEST_F(IsdocExportTest, ANumberHeldByTwoRowsIsTheInvoiceTheProgramShows) {
    // A file from elsewhere: a second row under the number of invoices 1, 2 and 3. Invoice 1 is in
    // the period by both rows, 2 only by its second, 3 by its first and its second has no date.
    addInvoiceWithItem(1, QStringLiteral("01.03.2024"));
    addInvoiceWithItem(2, QStringLiteral("01.04.2024"));
    addInvoiceWithItem(3, QStringLiteral("02.03.2024"));
    // The INSERT doubles the rows of Faktury, and SQLite gives the copies higher rowids, so
    // max(rowid) picks the second row of a number. Items are not doubled. After the updates the
    // rows read: invoice 1 has 01.03. twice, 2 has 01.04. then 05.03., 3 has 02.03. then an
    // unreadable date.
    db().sql().exec("INSERT INTO Faktury SELECT * FROM Faktury;"
                    "UPDATE Faktury SET DatumVystaveni = '05.03.2024' WHERE IDFaktury = 2 AND "
                    "rowid = (SELECT max(rowid) FROM Faktury WHERE IDFaktury = 2);"
                    "UPDATE Faktury SET DatumVystaveni = 'březen' WHERE IDFaktury = 3 AND "
                    "rowid = (SELECT max(rowid) FROM Faktury WHERE IDFaktury = 3);");
    // The premise of the test: find() returns the first row of a number. If that changed, the
    // expectations below would mean something else, so the test stops here.
    ASSERT_EQ(InvoiceStore(db()).find(2)->DatumVystaveni, QStringLiteral("01.04.2024"));
    ASSERT_EQ(InvoiceStore(db()).find(3)->DatumVystaveni, QStringLiteral("02.03.2024"));
    const QString folder = QDir(paths().root()).filePath(QStringLiteral("dvojice"));
    QDir().mkpath(folder);

    std::vector<std::pair<int, int>> calls;
    const PeriodExport result = exportIsdocPeriod(session(), QDate(2024, 3, 1), QDate(2024, 3, 31),
                                                  folder, [&](int done, int total) {
                                                      calls.emplace_back(done, total);
                                                      return true;
                                                  });
    // Invoice 1 counts once in spite of its two rows, 2 is left out because its first row is dated
    // April, and 3 is in by its first row.
    EXPECT_EQ(result.written, 2);
    // The unreadable date belongs to the second row of invoice 3, which is not the one shown, so
    // it must not be reported.
    EXPECT_TRUE(result.skipped.empty());
    EXPECT_EQ(calls, (std::vector<std::pair<int, int>>{{0, 2}, {1, 2}, {2, 2}}));
    EXPECT_EQ(filesIn(folder), (QStringList{QStringLiteral("Faktura_00000000001.isdoc"),
                                            QStringLiteral("Faktura_00000000003.isdoc")}));
    // The single export reads the same number by its own path, so equal bytes show that both
    // picked the same row.
    for (std::int32_t number : {1, 3})
        EXPECT_EQ(fileBytes(QDir(folder).filePath(isdocFileName(number))),
                  readIsdocExport(session(), number)->xml)
            << number;
}

TEST_F(IsdocExportTest, EachFileOfALongPeriodIsWhatTheInvoiceAloneExportsTo) {
    // More invoices than the export reads at a time, the period's own mixed with others', one
    // that cannot be exported and one without items among them.
    sample::fill(db(), {.firms = 20, .invoices = 700, .itemsPerInvoice = 3}, 5, session().rates());
    // The multiples of five, 140 of the 700, move to 1990, before the range starts. Invoice 513
    // gets an unreadable tax date and 601 loses its items; neither is a multiple of five, so the
    // three groups do not overlap.
    db().sql().exec("UPDATE Faktury SET DatumVystaveni = '01.01.1990' WHERE IDFaktury % 5 = 0;"
                    "UPDATE Faktury SET DatumUZP = 'x' WHERE IDFaktury = 513;"
                    "DELETE FROM Polozky WHERE IDFaktury = 601;");
    const QString folder = QDir(paths().root()).filePath(QStringLiteral("obdobi"));
    QDir().mkpath(folder);
    const PeriodExport result = exportIsdocPeriod(session(), QDate(2000, 1, 1), QDate(2100, 1, 1),
                                                  folder, [](int, int) { return true; });

    int expected = 0;
    for (std::int32_t number : InvoiceStore(db()).numbers()) {
        const QString file = QDir(folder).filePath(isdocFileName(number));
        // The single export serves as the reference: its refusal text decides whether a file is
        // expected, and its XML is what the file must hold.
        const std::optional<IsdocExport> alone = readIsdocExport(session(), number);
        ASSERT_TRUE(alone.has_value());
        if (number % 5 == 0 || !alone->refusal.isEmpty()) {
            EXPECT_FALSE(QFileInfo::exists(file)) << number;
            continue;
        }
        ++expected;
        EXPECT_EQ(fileBytes(file), alone->xml) << number;
    }
    EXPECT_EQ(result.written, expected);
    // Pins the count at 558. Without it, a fault that made the single export refuse too much would
    // lower both sides of the comparison above together.
    EXPECT_EQ(expected, 700 - 140 - 2);
    ASSERT_EQ(result.skipped.size(), 2u);
    // The skipped invoices are reported in the order of their numbers.
    EXPECT_TRUE(result.skipped[0].startsWith(QStringLiteral("Fakturu č. 00000000513 ")));
    EXPECT_TRUE(result.skipped[1].startsWith(QStringLiteral("Fakturu č. 00000000601 ")));
}

TEST_F(IsdocExportTest, CancelledPeriodExportLeavesOnlyWholeFiles) {
    for (std::int32_t number = 1; number <= 5; ++number)
        addInvoiceWithItem(number);
    const QString folder = QDir(paths().root()).filePath(QStringLiteral("out"));
    QDir().mkpath(folder);
    // The range is a single day, the default issue date of addInvoiceWithItem. The callback
    // answers true for 0 and 1 and false for 2, so the export stops with two files done and
    // invoices 3 to 5 untouched.
    const PeriodExport result = exportIsdocPeriod(session(), QDate(2024, 3, 1), QDate(2024, 3, 1),
                                                  folder, [](int done, int) { return done < 2; });
    EXPECT_TRUE(result.cancelled);
    EXPECT_EQ(result.written, 2);
    // Exactly the two finished files: a third one begun and abandoned would show up in this
    // listing.
    EXPECT_EQ(filesIn(folder), (QStringList{QStringLiteral("Faktura_00000000001.isdoc"),
                                            QStringLiteral("Faktura_00000000002.isdoc")}));
    for (const QString& name : filesIn(folder))
        EXPECT_EQ(schemaErrors(QDir(folder).filePath(name)), QString());
    EXPECT_TRUE(periodExportSummary(result, folder)
                    .startsWith(QStringLiteral("Export byl přerušen. Do složky ")));
}

TEST_F(IsdocExportTest, PeriodExportStopsAtAFolderItCannotWrite) {
    addInvoiceWithItem(1);
    addInvoiceWithItem(2);
    // Two missing levels. The export has to report the failure and not create the folder, which
    // the last check confirms.
    const QString missing = QDir(paths().root()).filePath(QStringLiteral("není/tu"));
    const PeriodExport result = exportIsdocPeriod(session(), QDate(2024, 3, 1), QDate(2024, 3, 1),
                                                  missing, [](int, int) { return true; });
    EXPECT_NE(result.failure, QFileDevice::NoError);
    EXPECT_EQ(result.written, 0);
    EXPECT_FALSE(QFileInfo::exists(missing));
}

TEST_F(IsdocExportTest, PeriodCommandAsksForTheRangeAndTheFolderAndSaysWhatItDid) {
    addInvoiceWithItem(1, QStringLiteral("10.01.2024"));
    addInvoiceWithItem(2, QStringLiteral("10.02.2024"));
    MainWindow& w = startMainWindow();
    const QString folder = QDir(paths().root()).filePath(QStringLiteral("leden"));
    QDir().mkpath(folder);
    // Used only once the dialog has accepted a range. The first, refused click must not ask for a
    // folder, and the single file request counted below shows that it did not.
    prompts().chooseFileNext(folder);
    // An ASSERT inside the callback leaves only the callback, not the test. The flag then stays
    // false and the check after the trigger fails.
    bool refusedBackwards = false;
    onNextModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<IsdocPeriodDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        // A range that ends before it starts is refused and the dialog stays.
        dialog->picOd()->setDate(QDate(2024, 2, 1));
        dialog->picDo()->setDate(QDate(2024, 1, 1));
        dialog->cmdExport()->click();
        // Taken while the dialog is still open, because its visibility cannot be judged once the
        // trigger has returned.
        refusedBackwards = dialog->isVisible() && prompts().messages().size() == 1;
        dialog->picOd()->setDate(QDate(2024, 1, 1));
        dialog->picDo()->setDate(QDate(2024, 1, 31));
        dialog->cmdExport()->click();
    });
    ASSERT_TRUE(w.menuItem(QStringLiteral("ExportISDOCObdobi"))->isEnabled());
    w.menuItem(QStringLiteral("ExportISDOCObdobi"))->trigger();

    EXPECT_TRUE(refusedBackwards);
    ASSERT_EQ(prompts().fileRequests().size(), 1u);
    EXPECT_EQ(prompts().fileRequests()[0].mode, FileRequest::Mode::Folder);
    // The folder offered at the start is the ISDOC folder, although the test then chooses another
    // one.
    EXPECT_EQ(prompts().fileRequests()[0].folder, isdocFolder());
    EXPECT_EQ(filesIn(folder), QStringList{QStringLiteral("Faktura_00000000001.isdoc")});
    // The refusal of the reversed range comes first, the summary of the export second.
    ASSERT_EQ(prompts().messages().size(), 2u);
    EXPECT_EQ(prompts().messages()[0].message.text,
              QStringLiteral("Datum „od“ je pozdější než datum „do“."));
    EXPECT_EQ(prompts().messages()[1].message.text,
              QStringLiteral("Do složky %1 bylo uloženo souborů ISDOC: 1.")
                  .arg(QDir::toNativeSeparators(folder)));
}

TEST_F(IsdocExportTest, PeriodDialogOffersThePreviousMonthAndRefusesADateTypedWrongly) {
    {
        // From 15 March 2024 the previous month is February of a leap year, so the end has to be
        // worked out as the 29th.
        IsdocPeriodDialog offered(prompts(), QDate(2024, 3, 15));
        EXPECT_EQ(offered.picOd()->text(), QStringLiteral("01.02.2024"));
        EXPECT_EQ(offered.picDo()->text(), QStringLiteral("29.02.2024"));
    }
    addInvoiceWithItem(1, QStringLiteral("10.01.2024"));
    MainWindow& w = startMainWindow();
    struct Case {
        const char* from;
        const char* to;
        const char* message;
    };
    // The first case has a readable start and an impossible month 13, the second an empty start
    // and a readable end. A wrong date and a missing one get different messages, and each names
    // its own field.
    const Case cases[] = {
        {"1.1.2024", "31.13.2024",
         "V poli „Datum vystavení do“ není platné datum: „31.13.2024“. Zadejte den, měsíc a rok, "
         "například 07.04.2025."},
        {"", "31.1.2024", "Zadejte datum do pole „Datum vystavení od“, například 07.04.2025."},
    };
    std::vector<bool> stayed;
    onNextModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<IsdocPeriodDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        for (const Case& c : cases) {
            dialog->picOd()->setText(QString::fromUtf8(c.from));
            dialog->picDo()->setText(QString::fromUtf8(c.to));
            dialog->cmdExport()->click();
            stayed.push_back(dialog->isVisible());
        }
        // Both clicks are refused and leave the dialog open, so the callback has to close it or
        // the trigger below would not return.
        dialog->reject();
    });
    w.menuItem(QStringLiteral("ExportISDOCObdobi"))->trigger();

    // Compared with a list of full length, so the test also fails when the callback never ran and
    // stayed is empty.
    EXPECT_EQ(stayed, std::vector<bool>(std::size(cases), true));
    ASSERT_EQ(prompts().messages().size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(prompts().messages()[i].message.text, QString::fromUtf8(cases[i].message));
    EXPECT_TRUE(prompts().fileRequests().empty());
    EXPECT_FALSE(QFileInfo::exists(isdocFolder()));
}

TEST_F(IsdocExportTest, ACopyOfAnExportedInvoiceIsAnotherDocumentWithItsOwnUuid) {
    addInvoiceWithItem(1);
    // The original is exported before it is copied, so its row already holds a UUID that a plain
    // copy of the row would take along.
    const QString original = exported(1);
    MainWindow& w = startMainWindow();
    w.invoicePanel().selectText(QStringLiteral("1"));
    KopieFaktury(w, QDate(2024, 3, 20));
    // The copy takes the next number and becomes the selected invoice; the export of number 2
    // below relies on that.
    ASSERT_EQ(w.invoicePanel().currentText(), QStringLiteral("2"));
    const QString copy = exported(2);
    EXPECT_EQ(copy.size(), 36);
    EXPECT_NE(copy, original);
    // Copying and exporting the copy must not have changed the UUID of the original.
    EXPECT_EQ(exported(1), original);
}

TEST_F(IsdocExportTest, OneInvoiceCommandFollowsTheSelectedInvoice) {
    MainWindow& w = startMainWindow();
    QAction* command = w.menuItem(QStringLiteral("ExportISDOC"));
    ASSERT_NE(command, nullptr);
    EXPECT_FALSE(command->isEnabled()) << "no invoice, as Faktury";
    EXPECT_EQ(command->isEnabled(), w.menuItem(QStringLiteral("TiskFaktury"))->isEnabled());
    // The invoice is added in a new session and seen by a new window. The earlier window and its
    // command belong to the application closed here and are not used again.
    closeApp();

    openSession();
    addInvoiceWithItem(4);
    MainWindow& again = startMainWindow();
    ASSERT_TRUE(again.menuItem(QStringLiteral("ExportISDOC"))->isEnabled());
    prompts().chooseFileNext(target(4));
    again.menuItem(QStringLiteral("ExportISDOC"))->trigger();
    EXPECT_EQ(schemaErrors(target(4)), QString());
}

TEST_F(IsdocExportTest, TaxDocumentPreviewExportsIsdocAndItsPdfCarriesTheSameXml) {
    addInvoiceWithItem(8);
    MainWindow& w = startMainWindow();
    // The name has no extension, and the PDF is read back further down under exactly this name.
    const QString pdf = QDir(paths().pdfFolder()).filePath(QStringLiteral("firmy"));
    // The two choices are used up in the order they were queued, so the callback has to trigger
    // the ISDOC export before the PDF one.
    prompts().chooseFileNext(target(8));
    prompts().chooseFileNext(pdf);
    bool hadButton = false;
    onNextModal([&](QWidget* modal) {
        auto* preview = qobject_cast<PreviewWindow*>(modal);
        ASSERT_NE(preview, nullptr);
        QAction* isdoc = preview->findChild<QAction*>(QStringLiteral("ExportISDOC"));
        hadButton = isdoc != nullptr;
        if (isdoc)
            isdoc->trigger();
        preview->toolbarButton(10)->trigger();
        preview->reject();
    });
    w.menuItem(QStringLiteral("TiskFaktury"))->trigger();
    // Checked before the files are compared: without the button the choice meant for the ISDOC
    // file would go to the PDF.
    ASSERT_TRUE(hadButton);

    const QByteArray detached = detachedIsdoc(pdf);
    EXPECT_EQ(detached, fileBytes(target(8)));
    // Two missing files could both read as empty and compare equal, so the content is checked as
    // well.
    EXPECT_FALSE(detached.isEmpty());
}

} // namespace
} // namespace korvana::test
