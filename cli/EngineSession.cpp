#include "EngineSession.h"

#include <iostream>
#include <optional>

#include "Command.h"
#include "QJ_Language/Codepage.h"
#include "engine/Preferences.h"
#include "engine/ProjectCodepage.h"
#include "qj_detection/CodepageDetection.h"

namespace qjlang {

using namespace QJ_Language_AddIn;

namespace {

// The code page of a project's texts when the user chose none. Only a
// choice other than the default is acted on, and said.
std::optional<std::string> detected_Codepage(const std::string& file) {
    const std::string current = QJ_Language::Codepage::current()->name();
    std::optional<std::string> found = detect_ProjectCodepage(file, current);
    if (!found || *found == current) return std::nullopt;
    return found;
}

}  // namespace

std::unique_ptr<FileEnvironment> open_Projects(const std::string& file) {
    // The guess reads the component files' raw bytes, so the project is
    // opened once, in the page it is read in.
    if (!codepage_Chosen()) {
        if (const std::optional<std::string> found = detected_Codepage(file)) {
            QJ_Language::Codepage::set_Default(*found);
            say_Detected("code page", QJ_Language::Codepage::current()->name(), "--codepage to choose");
        }
    }
    auto env = FileEnvironment::open(file, QJ_Language::Codepage::current());
    for (const std::string& w : env->warnings()) std::cerr << "qjlang: warning: " << w << '\n';
    if (!env->ActiveVBProject()) throw CommandFailure{file + ": no project could be opened"};
    return env;
}

std::unique_ptr<FileEnvironment> open_ActiveProject(const std::string& vbp) {
    auto env = open_Projects(vbp);
    if (env->VBProjects().Count() != 1) throw CommandFailure{vbp + ": a project file was expected"};
    return env;
}

std::string config_File(const std::string& option) {
    return option.empty() ? default_ConfigFileName() : option;
}

void print_Warning(const std::string& warning) {
    std::cerr << "qjlang: warning: " << warning << '\n';
}

}  // namespace qjlang
