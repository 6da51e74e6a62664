#pragma once
// The code page a VB6 project's texts are likeliest in, guessed from its
// files as they are on disk, for when the user chose none: qjlang acts on
// the guess, the add-in window shows it beside the user's choice.
#include <optional>
#include <string>
#include <string_view>

namespace QJ_Language_AddIn {

class VBE;

// The guess over the source files (components with a code module) of every
// project of `env`: their lines beyond ASCII, up to the detector's sample;
// nullopt when they hold nothing beyond ASCII or the detector has no answer.
// Where `preferred` reads those lines exactly as the guess does, `preferred`
// is answered.
[[nodiscard]] std::optional<std::string> detect_ProjectCodepage(VBE& env, std::string_view preferred);
// The same guess for the project or group `file` before it is opened, from
// the files its project files name (the paths read in the default code
// page), so that the one open can be in the page guessed.
[[nodiscard]] std::optional<std::string> detect_ProjectCodepage(const std::string& file,
                                                                std::string_view preferred);

}  // namespace QJ_Language_AddIn
