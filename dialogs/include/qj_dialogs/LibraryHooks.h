#pragma once
// The library's hooks in a Qt program: its messages go to the program's
// person port, and its yields to the message loop let the windows repaint.
// Installed for the life of this object; the previous hooks come back after.
#include <QJ_Language/Hooks.h>

#include "qj_dialogs/PersonPort.h"

namespace qj_dialogs {

class LibraryHooks {
public:
    explicit LibraryHooks(PersonPort& port);
    ~LibraryHooks();
    LibraryHooks(const LibraryHooks&) = delete;
    LibraryHooks& operator=(const LibraryHooks&) = delete;

private:
    QJ_Language::MessageHandler previous_;
};

}  // namespace qj_dialogs
