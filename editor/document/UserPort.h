#pragma once
// How the editor's commands talk to a person. The window implements it with
// message and input boxes; tests answer from a list and record what was shown.
#include <string>

namespace Babelbox {

enum class Icon { None, Question, Exclamation, Critical };

class UserPort {
public:
    virtual ~UserPort() = default;
    // A Yes/No question with the question icon; true for Yes. An empty title
    // means the program's title.
    virtual bool ask_YesNo(const std::string& text, const std::string& title) = 0;
    // An input box; the empty string when cancelled.
    virtual std::string input_Box(const std::string& prompt, const std::string& title,
                                  const std::string& default_text) = 0;
    virtual void message_Box(const std::string& text, const std::string& title, Icon icon) = 0;
    // Panel 1 of the status bar.
    virtual void status_Text(const std::string& text) = 0;
    // The hourglass and the busy sign, on for a long operation and off after
    // it; the window also lets itself repaint when it goes on.
    virtual void set_Busy(bool busy) = 0;
};

// The program's title, used by boxes without a title of their own.
inline constexpr const char* kProgramTitle = "Babelbox";

}  // namespace Babelbox
