#pragma once
// How the editor's commands talk to a person: the shared person port, with
// nothing of the editor's own. The window answers with message and input
// boxes; tests answer from a list and record what was shown.
#include <qj_dialogs/PersonPort.h>

namespace Babelbox {

using qj_dialogs::Icon;
using UserPort = qj_dialogs::PersonPort;

// The program's title, used by boxes without a title of their own.
inline constexpr const char* kProgramTitle = "Babelbox";

}  // namespace Babelbox
