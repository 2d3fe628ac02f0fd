#pragma once

#include "core/paths.h"
#include "store/data_lock.h"
#include "store/session.h"
#include "ui/main/main_window.h"

#include <memory>
#include <optional>

namespace korvana {

class Prompts;

// The running program: the hold on its data root, the session start-up opened and the main window
// built on it.
struct Program {
    std::unique_ptr<DataLock> lock;
    std::unique_ptr<Session> session;
    std::unique_ptr<MainWindow> window;
};

// The whole start-up, steps 1 to 9, after taking the data root for this program alone. When any
// of it fails (another program on the same data, a folder or file that cannot be made, a file
// that is not a usable database) the engine's or the system's text is shown as a critical message
// and nothing is returned; the program then ends with a non-zero status.
std::optional<Program> startProgram(const Paths& paths, Prompts& prompts);

} // namespace korvana
