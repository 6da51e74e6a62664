#include "EngineSession.h"

#ifdef QJ_HAVE_ADDIN_ENGINE
#include <iostream>

#include "Command.h"
#include "QJ_Language/Codepage.h"
#include "engine/Preferences.h"

namespace qjlang {

using namespace QJ_Language_AddIn;

std::vector<std::string> project_Files(const std::string& file) {
    auto env = vb6::Vb6Environment::open(file, QJ_Language::Codepage::current());
    for (const std::string& w : env->warnings()) std::cerr << "qjlang: warning: " << w << '\n';
    std::vector<std::string> files;
    for (std::size_t i = 0; i < env->Count(); ++i) files.push_back(env->project(i).FileName());
    if (files.empty()) throw CommandFailure{file + ": the group has no project that could be opened"};
    return files;
}

std::unique_ptr<vb6::Vb6Environment> open_ActiveProject(const std::string& vbp) {
    auto env = vb6::Vb6Environment::open(vbp, QJ_Language::Codepage::current());
    for (const std::string& w : env->all_Warnings()) std::cerr << "qjlang: warning: " << w << '\n';
    if (!env->ActiveVBProject()) throw CommandFailure{vbp + ": no project could be opened"};
    return env;
}

std::string config_File(const std::string& option) {
    return option.empty() ? default_ConfigFileName() : option;
}

LoadedWindow load_Window(VBE* env, const std::string& config, bool yes) {
    LoadedWindow w;
    w.port = std::make_unique<ConsolePort>(yes, "--yes");
    w.window = std::make_unique<frmAddIn>(*w.port, config);
    w.window->set_VBInstance(env);
    w.window->Form_Load();
    return w;
}

std::string row_Component(const std::string& row) {
    return row.substr(0, row.find(' '));
}

}  // namespace qjlang
#endif
