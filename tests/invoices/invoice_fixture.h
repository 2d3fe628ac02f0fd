#pragma once

#include "support/app_fixture.h"

#include "store/firms.h"
#include "store/invoices.h"
#include "store/items.h"
#include "ui/invoices/invoice_panel.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListView>
#include <QTest>

#include <functional>
#include <initializer_list>

namespace korvana::test {

// A data root with invoices, items and firms made in the test, and the editor driven by name.
class InvoiceTest : public DataRootTest {
protected:
    void SetUp() override {
        DataRootTest::SetUp();
        openSession();
    }

    InvoicePanel& panel() { return mainWindow().invoicePanel(); }
    QListView* list() { return panel().lstFaktura(); }
    QStringList listTexts() {
        QStringList texts;
        for (int i = 0; i < list()->model()->rowCount(); ++i)
            texts.append(list()->model()->index(i, 0).data().toString());
        return texts;
    }
    // Where entry `row` of the list stands in its viewport.
    QPoint entryCentre(int row) {
        return list()->visualRect(list()->model()->index(row, 0)).center();
    }

    static InvoiceRow invoice(std::int32_t number) {
        InvoiceRow r;
        r.IDFaktury = number;
        r.FirmaO = QStringLiteral("Odběratel %1").arg(number);
        r.FirmaD = QStringLiteral("Dodavatel");
        r.DatumVystaveni = QStringLiteral("05.03.2024");
        r.DatumUZP = QStringLiteral("06.03.2024");
        r.ZpusobPlatby = QStringLiteral("Hotově");
        return r;
    }
    void addInvoices(std::initializer_list<std::int32_t> numbers) {
        for (std::int32_t n : numbers)
            InvoiceStore(db()).insert(invoice(n));
    }
    void addItem(std::int32_t invoiceNumber, const QString& name, double withVat = 0) {
        ItemRow item;
        item.IDFaktury = invoiceNumber;
        item.IDPolozky = ++moment_;
        item.NazevPolozky = name;
        item.CelkemSDPH = withVat;
        ItemStore(db()).insert(item);
    }
    int itemCount(std::int32_t invoiceNumber) {
        return static_cast<int>(ItemStore(db()).ofInvoice(invoiceNumber).size());
    }

    // Opens the editor through `open` and runs `act` on it; closes it afterwards if it is still
    // open, so a failed expectation never leaves the test waiting on a modal window.
    void withEditor(const std::function<void()>& open, std::function<void(QDialog&)> act) {
        bool ran = false;
        onNextModal([&ran, act = std::move(act)](QWidget* w) {
            ran = true;
            auto* dialog = qobject_cast<QDialog*>(w);
            ASSERT_NE(dialog, nullptr);
            dialog->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
            EXPECT_TRUE(waitFor([dialog] { return QApplication::activeWindow() == dialog; }));
            act(*dialog);
            if (dialog->isVisible())
                dialog->reject();
        });
        open();
        EXPECT_TRUE(ran) << "the editor did not open";
    }

    static QLineEdit* edit(QWidget& dialog, const char* name) {
        return child<QLineEdit>(&dialog, QString::fromUtf8(name));
    }
    static QComboBox* combo(QWidget& dialog, const char* name) {
        return child<QComboBox>(&dialog, QString::fromUtf8(name));
    }
    static QString text(QWidget& dialog, const char* name) {
        if (auto* e = dialog.findChild<QLineEdit*>(QString::fromUtf8(name)))
            return e->text();
        return combo(dialog, name)->currentText();
    }
    // Replaces a field's text by typing.
    static void type(QLineEdit* field, const QString& text) {
        field->setFocus();
        field->clear();
        QTest::keyClicks(field, text);
    }
    static void save(QWidget& dialog) {
        QTest::mouseClick(child<QWidget>(&dialog, QStringLiteral("cmdUložitP")), Qt::LeftButton);
    }
    // Chooses the entry `name` from a combo box's list with the mouse.
    static void choose(QComboBox* box, const QString& name) {
        const int index = box->findText(name);
        ASSERT_GE(index, 0) << name.toStdString();
        box->showPopup();
        QAbstractItemView* view = box->view();
        ASSERT_TRUE(waitFor([view] { return view->isVisible(); }));
        const QRect rect = view->visualRect(view->model()->index(index, 0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rect.center());
    }

private:
    double moment_ = 1000;
};

} // namespace korvana::test
