/*
 * Writes the title line, then the text, to standard error, ignoring the icon.
 */
#include <iostream>

#include "hooks/DefaultMessage.h"

namespace QJ_Language {

void show_DefaultMessage(const std::string& text, const std::string& title, MessageIcon) {
    std::cerr << title << '\n' << text << std::flush;
}

}  // namespace QJ_Language
