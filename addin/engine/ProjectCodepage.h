#pragma once
// The code page a VB6 project's texts are likeliest in, guessed from its
// files as they are on disk, for when the user chose none: qjlang acts on
// the guess, the add-in window shows it beside the user's choice.
#include <optional>
#include <string>
#include <string_view>

namespace QJ_Language_AddIn {

class VBE;

// The guess over every component file of every project of `env` (its lines
// beyond ASCII, up to the detector's sample); nullopt when they hold nothing
// beyond ASCII or the detector has no answer. Where `preferred` reads those
// lines exactly as the guess does, `preferred` is answered.
[[nodiscard]] std::optional<std::string> detect_ProjectCodepage(VBE& env, std::string_view preferred);

}  // namespace QJ_Language_AddIn
