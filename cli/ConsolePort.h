#pragma once
// The add-in window's port on a console: questions answered by --yes, else
// asked on the terminal, else left unanswered (the command then exits with
// status 2 naming the option that confirms); a progress bar on stderr only
// when stderr is a terminal; notices and the log window recorded for the
// command to print. The time text can be fixed through $QJLANG_TIME so that
// logs compare byte for byte in tests.
#include <chrono>
#include <deque>
#include <iosfwd>
#include <string>
#include <vector>

#include "engine/AddInPort.h"

namespace qjlang {

// Names the time text of every log stamp instead of the clock.
inline constexpr const char* kFixedTimeVariable = "QJLANG_TIME";

class ConsolePort final : public QJ_Language_AddIn::AddInPort {
public:
    struct PopUp {
        std::string message;
        long kind = 0;
    };

    // `yes`: every question answered Yes. `confirm_option` names the option
    // that a refused question asks for ("--yes").
    ConsolePort(bool yes, std::string confirm_option);
    ~ConsolePort() override;

    // Answers for the input boxes, taken in order (then "" as for Cancel).
    void queue_Input(std::string answer) { inputs_.push_back(std::move(answer)); }
    // Questions of these titles are answered Yes without asking (a command
    // that itself is the user's request, such as the orphan search).
    void answer_YesTo(std::string title) { auto_yes_.push_back(std::move(title)); }

    [[nodiscard]] const std::vector<PopUp>& popups() const { return popups_; }
    [[nodiscard]] const std::vector<std::string>& messages() const { return messages_; }
    [[nodiscard]] const std::string& clipboard() const { return clipboard_; }
    // The first question that could not be asked (no --yes, no terminal), empty if none.
    [[nodiscard]] const std::string& unanswered() const { return unanswered_; }
    [[nodiscard]] const std::string& confirm_Option() const { return confirm_option_; }
    // Clears the progress line (before the command prints its result).
    void end_Progress();

    void show_Status(std::string_view text) override;
    void set_ProgressVisible(QJ_Language_AddIn::ProgressBarId bar, bool visible) override;
    void set_ProgressMax(QJ_Language_AddIn::ProgressBarId bar, long maximum) override;
    void set_ProgressValue(QJ_Language_AddIn::ProgressBarId bar, long value) override;
    void show_PopUp(std::string_view message, long milliseconds, long kind) override;
    bool ask_YesNo(std::string_view prompt, std::string_view title,
                   QJ_Language_AddIn::MessageIcon icon) override;
    void show_Message(std::string_view prompt, std::string_view title,
                      QJ_Language_AddIn::MessageIcon icon) override;
    std::string ask_Input(std::string_view prompt, std::string_view title,
                          std::string_view defaultText) override;
    std::optional<std::string> show_FileDialog(const QJ_Language_AddIn::FileDialogRequest& request) override;
    void clipboard_Clear() override { clipboard_.clear(); }
    void clipboard_SetText(std::string_view text) override { clipboard_ = text; }
    // The commands print what a search finds themselves (its listener).
    void open_LogWindow() override {}
    void show_LogText(std::string_view, std::string_view) override {}
    void DoEvents() override {}
    void set_Busy(bool) override {}
    [[nodiscard]] std::string time_Text() override;

private:
    struct Bar {
        bool visible = false;
        long maximum = 0;
        long value = 0;
    };
    Bar& bar(QJ_Language_AddIn::ProgressBarId id);
    void draw(bool force);

    bool yes_;
    std::string confirm_option_;
    bool terminal_in_;
    bool terminal_err_;
    std::string fixed_time_;
    bool has_fixed_time_ = false;
    std::deque<std::string> inputs_;
    std::vector<std::string> auto_yes_;
    std::vector<PopUp> popups_;
    std::vector<std::string> messages_;
    std::string clipboard_;
    std::string unanswered_;
    std::string status_;
    Bar main_, extraction_, sub_;
    bool drawn_ = false;
    std::chrono::steady_clock::time_point last_draw_{};
};

}  // namespace qjlang
