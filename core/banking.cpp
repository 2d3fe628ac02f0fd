#include "core/banking.h"

#include <algorithm>
#include <array>

namespace korvana {
namespace {

bool allDigits(QStringView text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

bool digitsOfLength(QStringView text, qsizetype shortest, qsizetype longest) {
    return text.size() >= shortest && text.size() <= longest && allDigits(text);
}

struct Account {
    QStringView prefix; // empty when there is none
    QStringView number;
};

std::optional<Account> splitAccount(QStringView account) {
    account = account.trimmed();
    const qsizetype dash = account.indexOf(u'-');
    Account parts{{}, account};
    if (dash >= 0)
        parts = {account.left(dash), account.mid(dash + 1)};
    if (dash >= 0 && !digitsOfLength(parts.prefix, 1, 6))
        return std::nullopt;
    if (!digitsOfLength(parts.number, 2, 10))
        return std::nullopt;
    // An account of zeros only passes the sum but names no account.
    if (std::all_of(parts.number.begin(), parts.number.end(), [](QChar c) { return c == u'0'; }))
        return std::nullopt;
    if (!passesMod11(parts.prefix) || !passesMod11(parts.number))
        return std::nullopt;
    return parts;
}

QString padded(QStringView digits, qsizetype width) {
    return QString(width - digits.size(), u'0') + digits.toString();
}

// The remainder of a decimal number of any length by 97, digit by digit.
int mod97(const QString& digits) {
    int rest = 0;
    for (QChar c : digits)
        rest = (rest * 10 + (c.unicode() - u'0')) % 97;
    return rest;
}

} // namespace

bool passesMod11(QStringView digits) {
    digits = digits.trimmed();
    if (digits.size() > 10 || !allDigits(digits))
        return false;
    constexpr std::array<int, 10> kWeights{6, 3, 7, 9, 10, 5, 8, 4, 2, 1};
    const QString ten = padded(digits, 10);
    int sum = 0;
    for (int i = 0; i < 10; ++i)
        sum += (ten[i].unicode() - u'0') * kWeights[static_cast<std::size_t>(i)];
    return sum % 11 == 0;
}

bool isValidAccount(QStringView account) {
    return splitAccount(account).has_value();
}

bool isValidBankCode(QStringView code) {
    return digitsOfLength(code.trimmed(), 4, 4);
}

bool isValidIco(QStringView ico) {
    ico = ico.trimmed();
    if (!digitsOfLength(ico, 8, 8))
        return false;
    int sum = 0;
    for (int i = 0; i < 7; ++i)
        sum += (ico[i].unicode() - u'0') * (8 - i);
    return ico[7].unicode() - u'0' == (11 - sum % 11) % 10;
}

bool isValidDic(QStringView dic) {
    dic = dic.trimmed();
    return dic.startsWith(u"CZ") && digitsOfLength(dic.mid(2), 8, 10);
}

std::optional<QString> czechIban(QStringView account, QStringView bankCode) {
    const std::optional<Account> parts = splitAccount(account);
    if (!parts || !isValidBankCode(bankCode))
        return std::nullopt;
    const QString bban =
        bankCode.trimmed().toString() + padded(parts->prefix, 6) + padded(parts->number, 10);
    // The country code moved behind the number, its letters as numbers (C = 12, Z = 35), and
    // the check digits as zeros.
    const int check = 98 - mod97(bban + QStringLiteral("123500"));
    return QStringLiteral("CZ") + QStringLiteral("%1").arg(check, 2, 10, QLatin1Char('0')) + bban;
}

QString groupedIban(const QString& iban) {
    QString grouped;
    for (qsizetype i = 0; i < iban.size(); i += 4) {
        if (i > 0)
            grouped += u' ';
        grouped += iban.mid(i, 4);
    }
    return grouped;
}

} // namespace korvana
