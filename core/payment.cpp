#include "core/payment.h"

#include "core/numbers.h"

#include <QByteArray>

#include <cmath>

namespace korvana {

bool isTransferPayment(QStringView method) {
    return method.trimmed().startsWith(u"Převod", Qt::CaseInsensitive);
}

bool isCashPayment(QStringView method) {
    method = method.trimmed();
    return method.compare(QStringView(kCash), Qt::CaseInsensitive) == 0 ||
           method.compare(QStringView(kCashOnDelivery), Qt::CaseInsensitive) == 0;
}

Payment amountToPay(double total, QStringView method) {
    // The total as printed, by the money mask (halves away from zero): a sum of stored amounts can
    // come out a hair off its two decimals (1234.4999999999998), or at a half of a haléř in a file
    // another program wrote, and the customer pays what he reads.
    const double t =
        QByteArray::fromStdString(roundedDecimalText(total, 2, Halves::AwayFromZero)).toDouble();
    if (!isCashPayment(method))
        return {t, 0};
    // Two decimals make a half exact in binary, so std::round decides it as written.
    const double amount = std::round(t);
    return {amount, roundMoney(amount - t)};
}

std::optional<QString> paymentDescriptor(const QString& iban, double amount,
                                         std::int32_t invoiceNumber) {
    const std::string am = roundedDecimalText(amount, 2, Halves::AwayFromZero);
    // At most ten digits before the decimal point.
    if (amount <= 0 || am == "0.00" || am.size() > 13)
        return std::nullopt;
    QString text =
        QStringLiteral("SPD*1.0*ACC:%1*AM:%2*CC:CZK*")
            .arg(iban, QString::fromLatin1(am.data(), static_cast<qsizetype>(am.size())));
    if (invoiceNumber > 0)
        text += QStringLiteral("X-VS:%1*").arg(invoiceNumber);
    text += QStringLiteral("MSG:FAKTURA %1*").arg(invoiceNumber);
    return text;
}

} // namespace korvana
