#include "engine/ProjectCodepage.h"

#include "engine/SkipErrors.h"
#include "environment/Model.h"
#include "qj/FileIO.h"
#include "qj_detection/CodepageDetection.h"

namespace QJ_Language_AddIn {

std::optional<std::string> detect_ProjectCodepage(VBE& env, std::string_view preferred) {
    qj::detection::Sample sample;
    skip_Errors([&] {
        for (VBProject& project : env.VBProjects()) {
            for (VBComponent& component : project.VBComponents()) {
                if (sample.full()) return;
                std::string path;
                // A component not saved yet has no file to read.
                if (!skip_Errors([&] { path = component.FileNames(1); }) || path.empty()) continue;
                if (auto bytes = qj::read_File(path)) sample.add_Text(bytes.value());
            }
        }
    });
    return qj::detection::detect_Codepage(sample.bytes(), preferred);
}

}  // namespace QJ_Language_AddIn
