/*
 * Builds the two buttons shared by the editors and a ready layout for dialogs with one field;
 * connecting the buttons is left to the caller.
 */
#include "ui/widgets/save_buttons.h"

#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace korvana {

std::pair<QPushButton*, QPushButton*> makeSaveButtons(QWidget* parent) {
    auto* storno = new QPushButton(QStringLiteral("Storno"), parent);
    storno->setObjectName(QStringLiteral("cmdStorno"));
    storno->setToolTip(QStringLiteral("Návrat zpět (bez uložení)"));
    // In a dialog a push button is auto-default from the start and would take Enter over from the
    // save button while focused.
    storno->setAutoDefault(false);
    auto* save = new QPushButton(QStringLiteral("Uložit"), parent);
    save->setObjectName(QStringLiteral("cmdUložitP"));
    save->setToolTip(QStringLiteral("Uložení údajů"));
    save->setDefault(true);
    return {storno, save};
}

std::pair<QPushButton*, QPushButton*> layOutOneField(QDialog* dialog, const QString& caption,
                                                     QWidget* field, const QString& note) {
    auto* form = new QFormLayout;
    auto* label = new QLabel(caption, dialog);
    // Set by hand because a form row given a label widget, not a text, makes no buddy.
    label->setBuddy(field);
    form->addRow(label, field);
    auto* noteLabel = new QLabel(note, dialog);
    noteLabel->setWordWrap(true);

    const auto pair = makeSaveButtons(dialog);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    // The pair holds the cancel button first, so the second goes in first to stand on the left.
    buttons->addWidget(pair.second);
    buttons->addWidget(pair.first);

    auto* layout = new QVBoxLayout(dialog);
    layout->addLayout(form);
    layout->addWidget(noteLabel);
    layout->addStretch(1);
    layout->addLayout(buttons);
    return pair;
}

} // namespace korvana
