/*
 * Each shorthand fills in a Message and hands it to the virtual ask, which does the showing.
 */
#include "core/prompts.h"

namespace korvana {

void Prompts::inform(const QString& text, const QString& title) {
    ask({text, title, Icon::Information, Buttons::Ok, Answer::Ok});
}

void Prompts::refuse(const QString& text, const QString& title) {
    ask({text, title, Icon::Critical, Buttons::Ok, Answer::Ok});
}

void Prompts::warn(const QString& text, const QString& title) {
    ask({text, title, Icon::None, Buttons::Ok, Answer::Ok});
}

bool Prompts::confirm(const QString& text, const QString& title, Icon icon) {
    // Yes is the default button; an answer other than Yes counts as no.
    return ask({text, title, icon, Buttons::YesNo, Answer::Yes}) == Answer::Yes;
}

} // namespace korvana
