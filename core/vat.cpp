#include "core/vat.h"

#include "core/numbers.h"

namespace korvana {

ItemTotals computeItemTotals(double count, double unitPrice, int ratePercent) {
    const double product = count * unitPrice;
    const double withoutVat = roundMoney(product);
    const double factor = ratePercent / 100.0 + 1;
    return {withoutVat, roundMoney(withoutVat * factor)};
}

} // namespace korvana
