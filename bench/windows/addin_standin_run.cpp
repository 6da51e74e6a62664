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

#include "../../tests/windows/addin/IdeRun.h"
#include "../GeneratedProject.h"

int main(int argc, char** argv) {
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
        const standin::IdeRun run = standin::run_ThroughIde(argv[2], argv[3]);
        if (!run.ran) {
            std::fprintf(stderr, "the run stopped\n");
            return 1;
        }
        std::printf("%zu texts\n", run.texts);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "addin_standin_run: %s\n", e.what());
        return 1;
    }
}
