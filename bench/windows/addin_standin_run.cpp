// The add-in's processing run as it goes inside the IDE, for the figure of
// bench/windows/addin_run.sh: a project's files opened as the IDE would hold
// them, served over IDispatch by the stand-in IDE, worked on by the engine
// through the model over the IDE's objects, then saved.
//   addin_standin_run generate DIR FORMS   writes DIR/Generated.vbp and its forms
//   addin_standin_run run VBP CONFIG       processes it; prints the texts stored
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "../../tests/addin/EngineTestSupport.h"
#include "../../tests/windows/addin/IdeStandIn.h"
#include "../GeneratedProject.h"
#include "environment/FileEnvironment.h"
#include "environment/IdeEnvironment.h"

int main(int argc, char** argv) {
    using namespace QJ_Language_AddIn;
    try {
        const std::string what = argc > 1 ? argv[1] : "";
        if (what == "generate" && argc == 4) {
            qj_bench::write_GeneratedProject(argv[2], std::atoi(argv[3]));
            return 0;
        }
        if (what != "run" || argc != 4) {
            std::fprintf(stderr, "usage: addin_standin_run generate DIR FORMS | run VBP CONFIG\n");
            return 2;
        }
        auto files = FileEnvironment::open(argv[2]);
        IDispatch* application = standin::make_Ide(*files);
        auto ide = ide_Environment(application);
        application->Release();
        engine_test::ScriptedPort port;  // every question answered Yes
        frmAddIn window(port, argv[3]);
        window.set_VBInstance(ide.get());
        window.Show();
        window.cmdProcessProject();
        if (!window.last_Run().ran) {
            std::fprintf(stderr, "the run stopped\n");
            return 1;
        }
        files->save();
        std::printf("%zu texts\n", window.database().indexes.size());
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "addin_standin_run: %s\n", e.what());
        return 1;
    }
}
