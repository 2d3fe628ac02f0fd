#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>

// What an invoice asks to be paid and how: the amount to pay by payment method and the text of
// the QR Platba code. The tax document and the electronic invoice both take them from here.
namespace korvana {

// The payment methods the invoice editor offers; any other text may be typed.
inline constexpr const char16_t* kTransfer = u"Převodem";
inline constexpr const char16_t* kCash = u"Hotově";
inline constexpr const char16_t* kCashOnDelivery = u"Dobírkou";

// A payment by bank transfer: the method begins with "Převod", in any letter case.
bool isTransferPayment(QStringView method);

// Paid in coins and notes: "Hotově" or "Dobírkou", in any letter case.
bool isCashPayment(QStringView method);

// The amount to pay and the rounding printed above it. Paid in cash the total is rounded to whole
// koruny, halves away from zero (the smallest coin is 1 Kč): 1234.50 → 1235.00 and 0.50;
// -10.20 → -10.00 and 0.20. Any other way the total is paid as it is and the rounding is 0.00.
// The total is taken as it prints, to two decimals.
struct Payment {
    double amount = 0;
    double rounding = 0; // amount − total, to two decimals, halves to even
};
Payment amountToPay(double total, QStringView method);

// The Short Payment Descriptor of a QR Platba code:
//   SPD*1.0*ACC:<iban>*AM:<amount, decimal point>*CC:CZK*X-VS:<invoice>*MSG:FAKTURA <invoice>*
// It carries no DT: there that is the day the bank should send the payment, not the due date.
// Nothing when the amount is not positive or has more than ten whole digits; an invoice number
// below 1 is no variable symbol and is left out of X-VS.
std::optional<QString> paymentDescriptor(const QString& iban, double amount,
                                         std::int32_t invoiceNumber);

} // namespace korvana
