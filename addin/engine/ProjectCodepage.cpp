#include "engine/ProjectCodepage.h"

#include "engine/SkipErrors.h"
#include "environment/FileEnvironment.h"
#include "environment/Model.h"
#include "qj/FileIO.h"
#include "qj_detection/CodepageDetection.h"

namespace QJ_Language_AddIn {

namespace {

// Adds the file's lines beyond ASCII; false once the sample is full.
bool add_File(qj::detection::Sample& sample, const std::string& path) {
    if (sample.full()) return false;
    if (auto bytes = qj::read_File(path)) sample.add_Text(bytes.value());
    return true;
}

}  // namespace

std::optional<std::string> detect_ProjectCodepage(VBE& env, std::string_view preferred) {
    qj::detection::Sample sample;
    skip_Errors([&] {
        for (VBProject& project : env.VBProjects()) {
            for (VBComponent& component : project.VBComponents()) {
                // A resource file or a related document is no source text; a
                // component not saved yet has no file to read.
                if (!has_CodeModuleType(component.Type())) continue;
                std::string path;
                if (!skip_Errors([&] { path = component.FileNames(1); }) || path.empty()) continue;
                if (!add_File(sample, path)) return;
            }
        }
    });
    return qj::detection::detect_Codepage(sample.bytes(), preferred);
}

std::optional<std::string> detect_ProjectCodepage(const std::string& file, std::string_view preferred) {
    qj::detection::Sample sample;
    for (const std::string& path : FileEnvironment::text_Files(file))
        if (!add_File(sample, path)) break;
    return qj::detection::detect_Codepage(sample.bytes(), preferred);
}

}  // namespace QJ_Language_AddIn
