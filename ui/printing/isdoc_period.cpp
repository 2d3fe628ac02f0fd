/*
 * Asks for a range of issue dates and a folder, then exports the invoices of that range as ISDOC
 * files. The period dialog accepts only when both fields pass their check and the dates are in
 * order, so the export uses from() and to() without testing them again. Cancelling either the
 * period or the folder dialog ends the routine silently, while a finished export closes with a
 * summary.
 */
#include "ui/printing/isdoc_period.h"

#include "core/prompts.h"
#include "print/file_save.h"
#include "print/isdoc_export.h"
#include "store/session.h"
#include "ui/widgets/date_edit.h"

#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QProgressDialog>
#include <QPushButton>
#include <QVBoxLayout>

namespace korvana {
namespace {

const QString kTitle = QStringLiteral("Export ISDOC za období");

DateEdit* datePicker(QWidget* parent, const char* name, const char* caption, QDate date) {
    auto* picker = new DateEdit(QString::fromUtf8(caption), parent);
    picker->setObjectName(QString::fromUtf8(name));
    picker->setDate(date);
    return picker;
}

} // namespace

IsdocPeriodDialog::IsdocPeriodDialog(Prompts& prompts, QDate today, QWidget* parent)
    : QDialog(parent), prompts_(prompts) {
    setObjectName(QStringLiteral("frmExportISDOC"));
    setWindowTitle(kTitle);
    // Counting from the first of this month copes with month lengths and the turn of the year: 15
    // March 2024 gives 1 to 29 February, and 10 January gives 1 to 31 December of the year before.
    const QDate monthStart(today.year(), today.month(), 1);
    const QDate previous = monthStart.addMonths(-1);
    picOd_ = datePicker(this, "picOd", "Datum vystavení od", previous);
    picDo_ = datePicker(this, "picDo", "Datum vystavení do", monthStart.addDays(-1));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Datum vystavení &od:"), picOd_);
    form->addRow(QStringLiteral("Datum vystavení &do:"), picDo_);

    cmdExport_ = new QPushButton(QStringLiteral("&Exportovat"), this);
    cmdExport_->setObjectName(QStringLiteral("cmdExport"));
    cmdExport_->setDefault(true);
    auto* storno = new QPushButton(QStringLiteral("Storno"), this);
    storno->setObjectName(QStringLiteral("cmdStorno"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdExport_);
    buttons->addWidget(storno);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);

    connect(cmdExport_, &QPushButton::clicked, this, &IsdocPeriodDialog::cmdExport_Click);
    connect(storno, &QPushButton::clicked, this, &QDialog::reject);
}

QDate IsdocPeriodDialog::from() const {
    return picOd_->date().value_or(QDate());
}

QDate IsdocPeriodDialog::to() const {
    return picDo_->date().value_or(QDate());
}

void IsdocPeriodDialog::cmdExport_Click() {
    // The second field is checked only once the first has passed. Every refusal returns before
    // accept(), so the dialog stays open with the dates as entered.
    if (!picOd_->check(prompts_) || !picDo_->check(prompts_))
        return;
    // Equal dates pass and export a single day.
    if (from() > to()) {
        prompts_.refuse(QStringLiteral("Datum „od“ je pozdější než datum „do“."), kTitle);
        picOd_->setFocus();
        return;
    }
    accept();
}

void ExportIsdocZaObdobi(Session& session, Prompts& prompts, QWidget* parent) {
    IsdocPeriodDialog period(prompts, QDate::currentDate(), parent);
    if (period.exec() != QDialog::Accepted)
        return;

    FileRequest request;
    request.mode = FileRequest::Mode::Folder;
    request.title = QStringLiteral("Složka pro soubory ISDOC");
    request.folder = session.paths().isdocFolder();
    QDir().mkpath(request.folder); // only where the dialog opens; any folder may be chosen
    const std::optional<QString> folder = prompts.chooseFile(request);
    if (!folder || folder->isEmpty())
        return;

    // The maximum of 1 is a placeholder until the export reports its total through the callback.
    QProgressDialog progress(QStringLiteral("Ukládání faktur do ISDOC..."),
                             QStringLiteral("Storno"), 0, 1, parent);
    progress.setObjectName(QStringLiteral("ExportISDOCProgress"));
    progress.setWindowTitle(kTitle);
    progress.setWindowModality(Qt::WindowModal);
    // The dialog is the sign of work going on, and its Storno must look like a button, so no
    // hourglass over it.
    progress.setMinimumDuration(0);
    const PeriodExport result =
        exportIsdocPeriod(session, period.from(), period.to(), *folder, [&](int done, int total) {
            // With a minimum and maximum of 0 Qt would show an endless busy bar, so a total of 0
            // still sets 1.
            progress.setMaximum(std::max(total, 1));
            // For a window-modal progress dialog setValue also processes pending events, which
            // lets a click on Storno arrive during the export; the return value below then turns
            // false.
            progress.setValue(done);
            return !progress.wasCanceled();
        });
    // Takes the progress dialog off the screen before a message opens.
    progress.reset();
    // The summary is shown after a write failure too, since some files may have been written
    // before it.
    if (result.failure != QFileDevice::NoError) {
        prompts.refuse(writeFailureText(result.failure) + QStringLiteral("\n\n") +
                           periodExportSummary(result, *folder),
                       QStringLiteral("Chyba zápisu"));
        return;
    }
    prompts.inform(periodExportSummary(result, *folder), kTitle);
}

} // namespace korvana
