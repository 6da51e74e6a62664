/*
 * Converts the prompt, title and items to wide text for the program's drop-down choice box, then
 * maps the index it returns back to that item's UTF-8 text; a negative index gives an empty
 * string.
 */
#include "WinPort.h"

#include "InputBox.h"
#include "Wide.h"

namespace Babelbox::win {

std::string WinPort::ask_Choice(std::string_view prompt, std::string_view title,
                                const std::vector<std::string>& items, std::size_t selected) {
    std::vector<std::wstring> shown;
    shown.reserve(items.size());
    for (const std::string& item : items) shown.push_back(wide(item));
    const int at = choice_Box(owner(), wide(prompt), wide(box_Title(title)), shown, selected);
    return at < 0 ? std::string() : items[static_cast<std::size_t>(at)];
}

}  // namespace Babelbox::win
