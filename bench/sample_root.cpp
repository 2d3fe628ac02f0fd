// Makes a data root for the whole-process figures (bench/run.sh): the program's own start-up
// steps on a new folder, then the generated rows.
//   sample_root <data-root> [firms invoices items-per-invoice large-invoice-items [seed]]
// With only the folder: ten years of data (10,000 firms, 20,000 invoices, 200,000 items).
// Settings go where QSettings puts them (XDG_CONFIG_HOME).
#include "support/sample_data.h"

#include "core/paths.h"
#include "store/session.h"

#include <QCoreApplication>
#include <QLocale>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Czech, QLocale::CzechRepublic));
    const QStringList args = app.arguments();
    if (args.size() != 2 && args.size() != 6 && args.size() != 7) {
        std::fprintf(stderr, "usage: sample_root <data-root> [firms invoices items-per-invoice "
                             "large-invoice-items [seed]]\n");
        return 2;
    }
    korvana::sample::Size size = korvana::sample::kDecade;
    std::uint32_t seed = 1;
    if (args.size() >= 6) {
        size.firms = args[2].toInt();
        size.invoices = args[3].toInt();
        size.itemsPerInvoice = args[4].toInt();
        size.largeInvoiceItems = args[5].toInt();
    }
    if (args.size() == 7)
        seed = args[6].toUInt();
    korvana::Session session{korvana::Paths(args[1])};
    const korvana::sample::Summary made =
        korvana::sample::fill(session.database(), size, seed, session.rates());
    std::printf("%d firms, %d invoices, %lld items\n", made.firms, made.invoices,
                static_cast<long long>(made.items));
    return 0;
}
