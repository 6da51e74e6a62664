#pragma once
// A failure as the editor's message boxes show it: what happened on the
// first line, then the file and the place in it on lines of their own, so a
// long path does not hide the reason.
#include <string>

#include "QJ_Language/Failure.h"

namespace Babelbox {

[[nodiscard]] std::string failure_Text(const QJ_Language::Failure& failure);

}  // namespace Babelbox
