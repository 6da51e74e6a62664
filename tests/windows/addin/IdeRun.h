#pragma once
// The add-in's processing run as it goes inside the IDE, over a project's
// files: the files opened as the IDE would hold the project, served over
// IDispatch by the stand-in IDE, worked on by the add-in window's engine
// through the model over the IDE's objects (every question answered Yes),
// then saved as the IDE would save them. For the tests that hold this run to
// `qjlang process` and for the benchmark of the two.
#include <cstddef>
#include <string>

namespace standin {

struct IdeRun {
    bool ran = false;        // the run went to its end
    std::size_t texts = 0;   // texts in the language file
    std::string save_error;  // why the language file was not saved, if it was not
};

// `codepage`: the code page chosen in the window (and the one the project's
// files are read in), or empty for the process default.
IdeRun run_ThroughIde(const std::string& vbp, const std::string& config, const std::string& codepage = {});

}  // namespace standin
