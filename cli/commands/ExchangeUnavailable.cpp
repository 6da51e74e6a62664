// export and import in a build made without PO and XLIFF exchange (the
// Windows build: the libraries that read and write those files, libgettextpo
// and libxml2, exist for it in no package). The commands are there all the
// same, so that a user who follows the documentation is told why they do
// nothing, not that no such command exists.
#include <iostream>
#include <string>
#include <vector>

#include "Command.h"
#include "ExitStatus.h"

namespace qjlang {

namespace {

constexpr const char* kWhy =
    "is not available in this build of qjlang: PO and XLIFF files are read and written through "
    "libgettextpo and libxml2, which the Windows build is made without; run it with qjlang on Linux "
    "(the language file is the same on both)";

void add_Unavailable(CLI::App& app, const std::string& name, int& exit_code) {
    CLI::App* cmd = app.add_subcommand(name, name + " (not available in this build: no PO and XLIFF exchange)");
    // Whatever the user gives is taken, so that the reason is told instead
    // of a complaint about an argument.
    cmd->allow_extras();
    cmd->callback([&exit_code, name] {
        std::cerr << "qjlang: " << name << ' ' << kWhy << '\n';
        exit_code = kExitUsage;
    });
}

}  // namespace

void register_ExchangeCommands(CLI::App& app, int& exit_code) {
    add_Unavailable(app, "export", exit_code);
    add_Unavailable(app, "import", exit_code);
}

}  // namespace qjlang
