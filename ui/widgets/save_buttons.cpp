#include "ui/widgets/save_buttons.h"

#include <QPushButton>

namespace korvana {

std::pair<QPushButton*, QPushButton*> makeSaveButtons(QWidget* parent) {
    auto* storno = new QPushButton(QStringLiteral("Storno"), parent);
    storno->setObjectName(QStringLiteral("cmdStorno"));
    storno->setToolTip(QStringLiteral("Návrat zpět (bez uložení)"));
    storno->setAutoDefault(false);
    auto* save = new QPushButton(QStringLiteral("Uložit"), parent);
    save->setObjectName(QStringLiteral("cmdUložitP"));
    save->setToolTip(QStringLiteral("Uložení údajů"));
    save->setDefault(true);
    return {storno, save};
}

} // namespace korvana
