#pragma once
// stats --checks: how many translations are too wide or too tall for their
// control, where the language file has its side file of control rooms.
#include <ostream>
#include <string>

namespace QJ_Language {
struct ConfigurationFile;
}

namespace qjlang {

// Prints nothing for a file without a side file (or read from standard
// input); raises CommandFailure when the side file cannot be read.
void print_ControlFit(const std::string& file, const QJ_Language::ConfigurationFile& record, std::ostream& out);

}  // namespace qjlang
