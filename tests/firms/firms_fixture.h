#pragma once

#include "support/app_fixture.h"

#include "store/firms.h"
#include "ui/firms/firm_panel.h"

#include <QDialog>
#include <QListView>
#include <QStringList>

#include <functional>
#include <ostream>

namespace korvana::test {

// A data root with firms in it and the main window on top.
class FirmsTest : public DataRootTest {
protected:
    // A firm whose every column says which firm and which column it is.
    static FirmRow sampleFirm(const QString& name);
    void addFirms(const QStringList& names);
    MainWindow& startWith(const QStringList& names);

    QListView* list() { return mainWindow().firmPanel().lstFirma(); }
    QStringList listed();
    QString selected();
    std::optional<FirmRow> stored(const QString& name) { return FirmStore(db()).find(name); }
    int firmCount();

    // Runs `open`, which shows the firm editor, then `act` on the editor. An editor that `act`
    // leaves open is closed without saving afterwards; the result says whether it was left open.
    // `opened` counts the editors shown.
    bool drive(const std::function<void()>& open, const std::function<void(QDialog*)>& act);
    int opened = 0;
};

} // namespace korvana::test
