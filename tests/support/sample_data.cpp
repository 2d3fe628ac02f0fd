/*
 * Builds firm and invoice rows that depend on a seed and writes them through the stores. firms
 * shuffles the possible names and hands them one by one to makeFirm, which draws the varying
 * fields from a Random passed by reference; fill inserts those firms and then the invoices, whose
 * customers come from the same list. Each draw advances the shared stream, so adding, removing or
 * moving one changes the rows that come after it. fill takes the supplier and the invoices from a
 * second stream, so a change there leaves the firms as they are.
 */
#include "sample_data.h"

#include "core/dates.h"
#include "store/database.h"
#include "store/invoices.h"
#include "store/items.h"

#include <QDate>
#include <QDateTime>

#include <array>
#include <cmath>
#include <random>

namespace korvana::sample {
namespace {

// The random source: the standard fixes mt19937's sequence, and every use below is plain
// arithmetic on its output.
class Random {
public:
    explicit Random(std::uint32_t seed) : engine_(seed) {}
    // 0 .. n-1 (a negligible bias for the small n used here).
    int below(int n) { return static_cast<int>(engine_() % static_cast<std::uint32_t>(n)); }
    // below(100) gives 0 to 99, so percent(0) never holds and percent(100) always does. It uses
    // one draw whatever the outcome.
    bool percent(int p) { return below(100) < p; }
    // The array must not be empty: below(0) would take a remainder by zero.
    template <class T, std::size_t N> const T& pick(const std::array<T, N>& from) {
        return from[static_cast<std::size_t>(below(static_cast<int>(N)))];
    }
    // Leading zeros can occur. A count of 0 gives an empty text without a draw, which accountPart
    // needs for its two-digit parts.
    QString digits(int count) {
        QString text;
        for (int i = 0; i < count; ++i)
            text += QChar(u'0' + below(10));
        return text;
    }

private:
    std::mt19937 engine_;
};

// Decodes the tables' literals as UTF-8 whatever the locale, so the accented letters survive.
QString u8(const char* text) {
    return QString::fromUtf8(text);
}

// The 40 trades, 64 surnames and 8 forms make 20,480 names. Entries must stay distinct within
// their table, because firms relies on every combination being a different name. A longer or
// shorter table also changes the shuffle, and with it the rows a seed gives.
constexpr std::array kTrades = {
    "Stavebniny",
    "Chladicí technika",
    "Chovatelské potřeby",
    "Řeznictví",
    "Truhlářství",
    "Autoservis",
    "Účetní kancelář",
    "Pekařství",
    "Elektro",
    "Instalatérství",
    "Kovovýroba",
    "Zámečnictví",
    "Papírnictví",
    "Optika",
    "Kadeřnictví",
    "Tiskárna",
    "Železářství",
    "Sklenářství",
    "Zahradnictví",
    "Pneuservis",
    "Čistírna oděvů",
    "Vinotéka",
    "Malířství",
    "Pokrývačství",
    "Obuv",
    "Chemické čištění",
    "Hotel",
    "Restaurace",
    "Doprava",
    "Kominictví",
    "Velkoobchod",
    "Ovoce a zelenina",
    "Drogerie",
    "Hodinářství",
    "Nábytek",
    "Cukrárna",
    "Květinářství",
    "Hračky",
    "Chmelařství",
    "Ševcovství",
};

constexpr std::array kSurnames = {
    "Novák",   "Svoboda", "Novotný",  "Dvořák",   "Černý",    "Procházka", "Kučera",  "Veselý",
    "Horák",   "Němec",   "Pokorný",  "Marek",    "Pospíšil", "Hájek",     "Jelínek", "Král",
    "Růžička", "Beneš",   "Fiala",    "Sedláček", "Doležal",  "Zeman",     "Kolář",   "Navrátil",
    "Čermák",  "Vaněk",   "Urban",    "Blažek",   "Kříž",     "Kovář",     "Bartoš",  "Vlček",
    "Polák",   "Musil",   "Šimek",    "Konečný",  "Malý",     "Holub",     "Čech",    "Štěpánek",
    "Staněk",  "Kadlec",  "Dostál",   "Soukup",   "Šťastný",  "Mareš",     "Moravec", "Sýkora",
    "Tichý",   "Valenta", "Vávra",    "Matoušek", "Říha",     "Bláha",     "Šebesta", "Hrubý",
    "Chalupa", "Chmelař", "Hrdlička", "Chytil",   "Cihlář",   "Hora",      "Charvát", "Ondráček",
};

// The empty entry is a firm without a form; firms then leaves out the space before it too.
constexpr std::array kForms = {"s.r.o.", "a.s.", "v.o.s.", "spol. s r.o.",
                               "& syn",  "",     "k.s.",   "družstvo"};

constexpr std::array kStreets = {
    "Husova",      "Palackého",   "Masarykova", "Chodská",       "Cihlářská",   "Na Příkopě",
    "Vinohradská", "Žižkova",     "Nádražní",   "Školní",        "Zahradní",    "Komenského",
    "Jiráskova",   "Tyršova",     "Smetanova",  "Sokolská",      "Lidická",     "Dlouhá",
    "Krátká",      "Chelčického", "Hřbitovní",  "třída Svobody", "U Potoka",    "Ke Mlýnu",
    "Šafaříkova",  "Čechova",     "Riegrova",   "Havlíčkova",    "Štefánikova", "Chrudimská",
};

// Name and postcode sit in one entry so that a single draw gives a matching pair.
struct Town {
    const char* name;
    const char* psc;
};
constexpr std::array kTowns = {
    Town{"Praha 1", "110 00"},
    Town{"Brno", "602 00"},
    Town{"Ostrava", "702 00"},
    Town{"Plzeň", "301 00"},
    Town{"Liberec", "460 01"},
    Town{"Olomouc", "779 00"},
    Town{"České Budějovice", "370 01"},
    Town{"Hradec Králové", "500 02"},
    Town{"Ústí nad Labem", "400 01"},
    Town{"Pardubice", "530 02"},
    Town{"Zlín", "760 01"},
    Town{"Havířov", "736 01"},
    Town{"Kladno", "272 01"},
    Town{"Most", "434 01"},
    Town{"Opava", "746 01"},
    Town{"Frýdek-Místek", "738 01"},
    Town{"Karviná", "733 01"},
    Town{"Jihlava", "586 01"},
    Town{"Teplice", "415 01"},
    Town{"Děčín", "405 02"},
    Town{"Karlovy Vary", "360 01"},
    Town{"Chomutov", "430 01"},
    Town{"Jablonec nad Nisou", "466 01"},
    Town{"Mladá Boleslav", "293 01"},
    Town{"Prostějov", "796 01"},
    Town{"Přerov", "750 02"},
    Town{"Česká Lípa", "470 01"},
    Town{"Třebíč", "674 01"},
    Town{"Tábor", "390 02"},
    Town{"Znojmo", "669 02"},
    Town{"Cheb", "350 02"},
    Town{"Chrudim", "537 01"},
    Town{"Kroměříž", "767 01"},
    Town{"Příbram", "261 01"},
    Town{"Písek", "397 01"},
    Town{"Kolín", "280 02"},
};

struct Bank {
    const char* name;
    const char* code;
};
constexpr std::array kBanks = {
    Bank{"Komerční banka", "0100"},
    Bank{"Česká spořitelna", "0800"},
    Bank{"ČSOB", "0300"},
    Bank{"Fio banka", "2010"},
    Bank{"Raiffeisenbank", "5500"},
    Bank{"UniCredit Bank", "2700"},
    Bank{"Moneta Money Bank", "0600"},
    Bank{"Air Bank", "3030"},
};

constexpr std::array kNotes = {
    "Platí vždy převodem.",
    "Odběr každý čtvrtek.",
    "Kontaktní osoba: paní Chytilová",
    "Fakturovat až po převzetí zboží.",
    "Sleva 5 % při platbě do 7 dnů.",
};

struct Article {
    const char* name;
    const char* unit;
    // In koruny per unit. fill multiplies it by a whole percentage from 80 to 120, which gives
    // haléře: 2.5 * 93 = 232.5 rounds to 233 and is stored as 2.33.
    double price;
    bool reduced;    // at the reduced rate
    bool fractional; // sold in parts of a unit
};
constexpr std::array kArticles = {
    Article{"Šroub M8 pozinkovaný", "ks", 2.5, false, false},
    Article{"Hodinová práce technika", "hod", 650, false, true},
    Article{"Chléb kmínový", "ks", 32.9, true, false},
    Article{"Chladicí kapalina G12", "l", 89, false, true},
    Article{"Dřevěná paleta", "ks", 180, false, false},
    Article{"Cement 25 kg", "bal", 149, false, false},
    Article{"Kniha – Účetnictví pro živnostníky", "ks", 399, true, false},
    Article{"Doprava materiálu", "km", 28, false, true},
    Article{"Montáž kuchyňské linky", "ks", 4500, false, false},
    Article{"Žárovka LED E27", "ks", 79.9, false, false},
    Article{"Káva zrnková", "kg", 459, true, true},
    Article{"Čisticí prostředek na podlahy", "l", 65.5, false, true},
    Article{"Řezivo smrkové", "m3", 6890, false, true},
    Article{"Chmel žatecký", "kg", 1250, true, true},
    Article{"Oprava střechy – klempířské práce", "hod", 520, false, true},
    Article{"Dlažba keramická", "m2", 389, false, true},
    Article{"Jablka čerstvá", "kg", 34.9, true, true},
    Article{"Kancelářský papír A4", "bal", 119, false, false},
    Article{"Revize elektroinstalace", "ks", 2200, false, false},
    Article{"Chovatelské krmivo pro psy", "kg", 72.5, false, true},
};

// Quantities for articles sold in parts of a unit. A double holds each of these values exactly.
constexpr std::array kFractions = {0.5, 1.25, 2.5, 0.75, 3.5, 1.5};

// An IČO: seven digits and the check digit of the weighted sum modulo 11.
QString ico(int serial) {
    // The product can pass the range of int (7,000,001 * 7919 is about 5.5e10), hence long long.
    // For serials from 0 up the body lies between 2,000,000 and 8,999,999, so it has exactly the
    // seven digits the loop reads. 7919 and 7,000,000 share no factor, so two serials get the same
    // body only when they differ by a multiple of 7,000,000.
    const int body =
        2'000'000 + static_cast<int>((static_cast<long long>(serial) * 7919) % 7'000'000);
    const QString digits = QString::number(body);
    int sum = 0;
    for (int i = 0; i < 7; ++i)
        sum += (digits[i].unicode() - u'0') * (8 - i);
    // Serial 1 has the body 2007919: 2*8 + 7*5 + 9*4 + 1*3 + 9*2 = 108, the remainder by 11 is 9,
    // and 11 - 9 = 2 gives 20079192. The final % 10 brings the two-digit results down to one
    // digit: remainder 0 gives 11 and so 1, remainder 1 gives 10 and so 0.
    return digits + QString::number((11 - sum % 11) % 10);
}

// The Latin letters of a name without their accents, for mail and web addresses.
QString asciiWord(const QString& text) {
    QString out;
    // Form D splits ř into r and a combining caron. The caron is above 127 and drops out, as do
    // spaces and punctuation, so "Chmelař a" becomes "chmelara".
    for (const QChar c : text.normalized(QString::NormalizationForm_D))
        if (c.unicode() < 128 && c.isLetterOrNumber())
            out += c.toLower();
    return out;
}

QString street(Random& random) {
    // A number from 1 to 2500, in 60 cases of 100 followed by a slash and a second one from 1 to
    // 80.
    QString number = QString::number(1 + random.below(2500));
    if (random.percent(60))
        number += QLatin1Char('/') + QString::number(1 + random.below(80));
    return u8(random.pick(kStreets)) + QLatin1Char(' ') + number;
}

QString phone(Random& random) {
    // The first arg call fills %1 with a leading 2, 3, 5 or 6; the second fills the other three
    // places in one pass. That makes nine digits after the prefix, in groups of three.
    return QStringLiteral("+420 %1%2 %3 %4")
        .arg(QChar(u"2356"[random.below(4)]))
        .arg(random.digits(2), random.digits(3), random.digits(3));
}

// Digits of an account part that pass the banks' mod-11 check: the weights 6, 3, 7, 9, 10, 5, 8,
// 4, 2, 1 of its ten-digit form, the last digit chosen to make the sum divisible by 11.
QString accountPart(Random& random, int length) {
    static constexpr int kWeights[] = {6, 3, 7, 9, 10, 5, 8, 4, 2, 1};
    for (;;) {
        // The first digit is never 0, so the part keeps its full length. length must be 2 to 10: a
        // shorter part uses the right-hand end of the weights, as if it were padded with zeros on
        // the left.
        const QString body = QString::number(1 + random.below(9)) + random.digits(length - 2);
        int sum = 0;
        for (int i = 0; i < body.size(); ++i)
            sum += (body[i].unicode() - u'0') * kWeights[10 - length + i];
        // The last digit has weight 1, so it adds just itself. For length 2, body 3 gives the sum
        // 6 and the last digit 5, as 3*2 + 5 = 11. Body 6 gives 12, whose remainder 1 would need a
        // last digit of 10; no such digit exists, so the loop draws a new body.
        const int last = (11 - sum % 11) % 11;
        if (last < 10)
            return body + QString::number(last);
    }
}

// The IČO depends on serial alone, and the mail and web names on name alone. An optional field
// costs one draw for its percent test and more only when it is filled, so the number of draws
// differs from firm to firm.
FirmRow makeFirm(Random& random, const QString& name, int serial) {
    FirmRow f;
    f.Firma = name;
    f.Ulice = street(random);
    const Town& town = random.pick(kTowns);
    f.PSC = u8(town.psc);
    f.Okres = u8(town.name);
    f.Stat = QStringLiteral("Česká republika");
    f.ICO = ico(serial);
    f.DIC = random.percent(80) ? QStringLiteral("CZ") + f.ICO : QString();
    f.Tel1 = phone(random);
    f.Tel2 = random.percent(30) ? phone(random) : QString();
    f.Fax = random.percent(15) ? phone(random) : QString();
    // At most the first two words, so firms can share a domain: Stavebniny Novák a.s. and
    // Stavebniny Novák s.r.o. both get stavebninynovak.cz.
    const QString word = asciiWord(name.section(QLatin1Char(' '), 0, 1));
    f.Email = QStringLiteral("info@%1.cz").arg(word);
    f.Web = random.percent(70) ? QStringLiteral("www.%1.cz").arg(word) : QString();
    f.Poznamka = random.percent(20) ? u8(random.pick(kNotes)) : QString();
    const Bank& bank = random.pick(kBanks);
    f.Banka = u8(bank.name);
    f.KodBanky = u8(bank.code);
    // An optional prefix of 2 to 4 digits with a dash, then a number of 7 to 10 digits. Each part
    // passes the mod-11 check by itself.
    f.CisloUctu = (random.percent(30) ? accountPart(random, 2 + random.below(3)) + QLatin1Char('-')
                                      : QString()) +
                  accountPart(random, 7 + random.below(4));
    f.VarSymbol = random.percent(50) ? f.ICO : QString();
    f.KonstSymbol = random.percent(60) ? QStringLiteral("0308") : QStringLiteral("0008");
    return f;
}

} // namespace

// The shuffle takes the same number of draws whatever count is, and the firms are then made in
// order. With one seed, a smaller count therefore gives the first rows of a larger one. A count of
// 0 or less gives an empty list.
std::vector<FirmRow> firms(int count, std::uint32_t seed) {
    Random random(seed);
    // Every combination of trade, surname and form once, in an order the seed decides; past
    // them all, a number tells the rest apart.
    std::vector<QString> names;
    for (const char* trade : kTrades)
        for (const char* surname : kSurnames)
            for (const char* form : kForms)
                names.push_back(u8(trade) + QLatin1Char(' ') + u8(surname) +
                                (*form ? QLatin1Char(' ') + u8(form) : QString()));
    // A Fisher-Yates shuffle: the name at i changes places with one at 0 to i, itself included.
    // The tables are not empty, so size() - 1 cannot wrap round.
    for (std::size_t i = names.size() - 1; i > 0; --i)
        std::swap(names[i], names[static_cast<std::size_t>(random.below(static_cast<int>(i + 1)))]);
    std::vector<FirmRow> result;
    // A negative count cast straight to std::size_t would ask for an enormous block and throw.
    result.reserve(static_cast<std::size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i) {
        // With 20,480 names, i = 20,480 comes back to slot 0 in round 1, and that name gets " 2"
        // at its end. The serial passed on is i and not slot, so the repeated name still gets an
        // IČO of its own.
        const std::size_t slot = static_cast<std::size_t>(i) % names.size();
        const int round = i / static_cast<int>(names.size());
        const QString name =
            round == 0 ? names[slot] : names[slot] + QStringLiteral(" %1").arg(round + 1);
        result.push_back(makeFirm(random, name, i));
    }
    return result;
}

Summary fill(Database& db, const Size& size, std::uint32_t seed, VatRates rates) {
    const std::vector<FirmRow> customers = firms(size.firms, seed);
    // Seeding this stream with seed itself would repeat the very draws that shuffled the names in
    // firms.
    Random random(seed ^ 0x9e3779b9u);
    Summary summary;
    summary.firms = size.firms;

    // The business itself: the supplier on every invoice.
    const FirmRow supplier = makeFirm(random, QStringLiteral("Chmelař a Říha s.r.o."), 7'000'001);

    // Ten years of invoices, about one a day, up to the end of 2024.
    const QDate last(2024, 12, 31);
    // Ten years back is 31 December 2014, so the first day is 1 January 2015 and span comes to
    // 3652 days.
    const QDate first = last.addYears(-10).addDays(1);
    const qint64 span = first.daysTo(last);

    // Writes one invoice with its items and adds them to the item count. The addresses are copied
    // into the invoice row, the supplier's into fields ending in D and the customer's into fields
    // ending in O.
    const auto writeInvoice = [&](std::int32_t number, int itemCount, QDate issued) {
        InvoiceRow invoice;
        invoice.IDFaktury = number;
        invoice.FirmaD = supplier.Firma;
        invoice.UliceD = supplier.Ulice;
        invoice.PSCD = supplier.PSC;
        invoice.OkresD = supplier.Okres;
        invoice.ICOD = supplier.ICO;
        invoice.DICD = supplier.DIC;
        invoice.Tel1D = supplier.Tel1;
        invoice.FaxD = supplier.Fax;
        invoice.KodBankyD = supplier.KodBanky;
        invoice.CisloUctuD = supplier.CisloUctu;
        invoice.BankaD = supplier.Banka;
        invoice.WebD = supplier.Web;
        // Without firms, below(0) would take a remainder by zero; the customer fields then keep
        // their defaults.
        if (!customers.empty()) {
            const FirmRow& c = customers[static_cast<std::size_t>(
                random.below(static_cast<int>(customers.size())))];
            invoice.FirmaO = c.Firma;
            invoice.UliceO = c.Ulice;
            invoice.PSCO = c.PSC;
            invoice.OkresO = c.Okres;
            invoice.ICOO = c.ICO;
            invoice.DICO = c.DIC;
        }
        invoice.DatumVystaveni = formatShortDate(issued);
        invoice.DatumUZP = formatShortDate(issued.addDays(-random.below(4)));
        invoice.DatumSplatnosti = formatShortDate(issued.addDays(14));
        // Of the ten outcomes, 0 to 5 mean a bank transfer, 6 to 8 cash and 9 cash on delivery.
        const int payment = random.below(10);
        invoice.ZpusobPlatby =
            payment < 6 ? QStringLiteral("Převodem")
                        : (payment < 9 ? QStringLiteral("Hotově") : QStringLiteral("Dobírkou"));
        InvoiceStore(db).insert(invoice);

        ItemStore items(db);
        const double created = creationMoment(QDateTime(issued, QTime(8, 0)));
        for (int k = 0; k < itemCount; ++k) {
            const Article& article = random.pick(kArticles);
            ItemRow item;
            item.IDFaktury = number;
            // The step of 37.5 keeps the ids of one invoice apart and rising in line order.
            item.IDPolozky = created + 37.5 * k;
            item.NazevPolozky = u8(article.name);
            // The percent draw happens only for fractional articles. Other articles, and the
            // remaining 60 cases of 100, get a whole quantity from 1 to 20.
            item.PocetMJ = article.fractional && random.percent(40) ? random.pick(kFractions)
                                                                    : 1 + random.below(20);
            item.MJ = u8(article.unit);
            // The list price give or take a fifth, in whole haléře.
            item.CenaZaMJ = std::round(article.price * (80 + random.below(41))) / 100.0;
            item.DPH = article.reduced ? rates.reduced : rates.basic;
            // Uses the price after rounding, so the totals agree with the price stored in the row.
            const ItemTotals totals =
                computeItemTotals(item.PocetMJ, item.CenaZaMJ, static_cast<int>(item.DPH));
            item.CelkemBezDPH = totals.withoutVat;
            item.CelkemSDPH = totals.withVat;
            items.insert(item);
        }
        summary.items += itemCount;
    };

    db.transaction([&] {
        FirmStore firmStore(db);
        for (const FirmRow& firm : customers)
            firmStore.insert(firm);
        // Pairs (3, 4), (5, 6), ... differ from `each` by the same amount in opposite directions;
        // invoices 1 and 2, and an unpaired last one, hold exactly `each`.
        const int each = std::max(size.itemsPerInvoice, 0);
        // Set by the odd invoice of a pair and used by the even one after it, so it has to outlive
        // one pass of the loop.
        int pairOffset = 0;
        for (int n = 1; n <= size.invoices; ++n) {
            int count = each;
            // With each at 0 or 1 there is nothing to shift, and at 0 the draw below would be
            // below(0).
            if (n > 2 && each > 1) {
                if (n % 2 == 1) {
                    // The offset is at most each - 1, so the even partner keeps at least one item:
                    // with each = 10 and an offset of 7 the pair holds 17 and 3. An odd n that
                    // comes last has no partner and gets 0, which keeps the total at each *
                    // invoices.
                    pairOffset = n < size.invoices ? random.below(each) : 0;
                    count += pairOffset;
                } else {
                    count -= pairOffset;
                }
            }
            // Multiplying before dividing matters, as (n - 1) / invoices alone would be 0 in whole
            // numbers. Invoice 10,001 of 20,000 falls 3652 * 10,000 / 20,000 = 1826 days in, on 1
            // January 2020. Dates never go back as n rises.
            const QDate issued = first.addDays(span * (n - 1) / std::max(size.invoices, 1));
            writeInvoice(n, count, issued);
        }
        // Dated on the last day, so the highest number also has the latest date.
        if (size.largeInvoiceItems > 0) {
            summary.largeInvoice = size.invoices + 1;
            writeInvoice(summary.largeInvoice, size.largeInvoiceItems, last);
        }
    });
    summary.invoices = size.invoices + (size.largeInvoiceItems > 0 ? 1 : 0);
    // Invoice 1 is never part of a shifted pair, so its item count is exactly the average.
    summary.typicalInvoice = size.invoices > 0 ? 1 : 0;
    return summary;
}

} // namespace korvana::sample
