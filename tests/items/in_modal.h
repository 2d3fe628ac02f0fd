#pragma once

#include "support/app_fixture.h"

#include <functional>

namespace korvana::test {

// Runs `act` in the `Dialog` that `open` brings up modally. `act` is to close it; a dialog left
// open fails the test and is closed, so the test still ends.
template <class Dialog>
void inModal(const std::function<void()>& open, const std::function<void(Dialog&)>& act) {
    bool ran = false;
    onNextModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<Dialog*>(modal);
        ASSERT_NE(dialog, nullptr) << "another window: " << modal->objectName().toStdString();
        ran = true;
        act(*dialog);
        if (dialog->isVisible()) {
            ADD_FAILURE() << "window left open: " << dialog->objectName().toStdString();
            dialog->close();
        }
    });
    open();
    EXPECT_TRUE(ran);
}

} // namespace korvana::test
