#pragma once
// The one road from a program's logic to a person: a Yes/No question, a
// message with an OK button, an input box, the status text and the busy sign.
// The add-in, the host and the editor extend it with what is theirs alone; the
// Qt programs answer it with real boxes (QtPersonPort), qjlang on the console,
// tests from a script that records what was shown. No Qt here: the add-in's
// engine and qjlang build on it. Strings are UTF-8.
#include <QJ_Language/Hooks.h>

#include <string>
#include <string_view>
#include <vector>

namespace qj_dialogs {

// The icon of a box. The same enum as the library's message hook, so a
// message from the library reaches a person without a translation.
using Icon = QJ_Language::MessageIcon;

enum class Answer { Yes, No, Cancel };

class PersonPort {
public:
    virtual ~PersonPort() = default;

    // A box with Yes and No; true for Yes. An empty title means the
    // program's own title (so for every box below).
    virtual bool ask_YesNo(std::string_view prompt, std::string_view title, Icon icon) = 0;
    // A box with Yes, No and Cancel, for a question asked on the way to
    // something the person may still call off (the save question before a
    // close). A port without the third button answers Yes or No.
    virtual Answer ask_YesNoCancel(std::string_view prompt, std::string_view title, Icon icon) {
        return ask_YesNo(prompt, title, icon) ? Answer::Yes : Answer::No;
    }
    // A box with an OK button.
    virtual void show_Message(std::string_view text, std::string_view title,
                              Icon icon = Icon::Information) = 0;
    // An input box: the answer, or "" when it was cancelled.
    virtual std::string ask_Input(std::string_view prompt, std::string_view title,
                                  std::string_view default_text) = 0;
    // A choice among `items` (UTF-8), `selected` chosen at first: the item
    // chosen, or "" when cancelled. A port without a list asks for the text.
    virtual std::string ask_Choice(std::string_view prompt, std::string_view title,
                                   const std::vector<std::string>& items, std::size_t selected) {
        return ask_Input(prompt, title, selected < items.size() ? items[selected] : std::string());
    }
    // The first panel of the status bar.
    virtual void show_Status(std::string_view text) = 0;
    // The hourglass (and the window's busy sign) on for a long operation, off after it.
    virtual void set_Busy(bool busy) = 0;
};

}  // namespace qj_dialogs
