#include "ConsolePort.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <iostream>

#include "qj/LocalTime.h"

namespace qjlang {

using QJ_Language_AddIn::ProgressBarId;

namespace {
constexpr std::size_t kLineWidth = 79;
constexpr auto kRedrawEvery = std::chrono::milliseconds(100);
}  // namespace

ConsolePort::ConsolePort(bool yes, std::string confirm_option)
    : yes_(yes),
      confirm_option_(std::move(confirm_option)),
      terminal_in_(::isatty(STDIN_FILENO) == 1),
      terminal_err_(::isatty(STDERR_FILENO) == 1) {
    if (const char* t = std::getenv(kFixedTimeVariable)) {
        fixed_time_ = t;
        has_fixed_time_ = true;
    }
}

ConsolePort::~ConsolePort() {
    end_Progress();
}

ConsolePort::Bar& ConsolePort::bar(ProgressBarId id) {
    switch (id) {
        case ProgressBarId::ProgressBar_main:
            return main_;
        case ProgressBarId::ProgressBar_extraction:
            return extraction_;
        case ProgressBarId::ProgressBar_sub:
            break;
    }
    return sub_;
}

void ConsolePort::show_Status(std::string_view text) {
    status_ = text;
    draw(false);
}
void ConsolePort::set_ProgressVisible(ProgressBarId id, bool visible) {
    bar(id).visible = visible;
}
void ConsolePort::set_ProgressMax(ProgressBarId id, long maximum) {
    bar(id).maximum = maximum;
}
void ConsolePort::set_ProgressValue(ProgressBarId id, long value) {
    bar(id).value = value;
    if (id == ProgressBarId::ProgressBar_extraction) draw(true);
}

// One line, redrawn in place: the outer bar (component n of N) and the
// status text, which names the component and the line being read.
void ConsolePort::draw(bool force) {
    if (!terminal_err_) return;
    const auto now = std::chrono::steady_clock::now();
    if (!force && drawn_ && now - last_draw_ < kRedrawEvery) return;
    last_draw_ = now;
    const Bar& b = extraction_.maximum > 0 ? extraction_ : main_;
    std::string line;
    if (b.maximum > 0) {
        constexpr long kWidth = 20;
        const long value = std::clamp(b.value, 0L, b.maximum);
        const long filled = value * kWidth / b.maximum;
        // Appended piece by piece: a chain of + here draws a false overlap warning from GCC 12 at -O3.
        line += '[';
        line.append(static_cast<std::size_t>(filled), '#');
        line.append(static_cast<std::size_t>(kWidth - filled), '.');
        line += "] ";
        line += std::to_string(value);
        line += '/';
        line += std::to_string(b.maximum);
        line += ' ';
    }
    line += status_;
    if (line.size() > kLineWidth) line.resize(kLineWidth);
    std::cerr << '\r' << line << "\x1b[K" << std::flush;
    drawn_ = true;
}

void ConsolePort::end_Progress() {
    if (!drawn_) return;
    std::cerr << "\r\x1b[K" << std::flush;
    drawn_ = false;
}

void ConsolePort::show_PopUp(std::string_view message, long, long kind) {
    popups_.push_back({std::string(message), kind});
}

bool ConsolePort::ask_YesNo(std::string_view prompt, std::string_view title, QJ_Language_AddIn::MessageIcon) {
    if (yes_) return true;
    if (std::find(auto_yes_.begin(), auto_yes_.end(), title) != auto_yes_.end()) return true;
    if (!terminal_in_) {
        // Answered No: the run stops where the window would after a No, and
        // the command reports what was not confirmed.
        if (unanswered_.empty()) unanswered_ = std::string(title) + ": " + std::string(prompt);
        return false;
    }
    end_Progress();
    std::string answer;
    for (;;) {
        std::cerr << title << ": " << prompt << " [y/n] " << std::flush;
        if (!std::getline(std::cin, answer)) {
            std::cerr << '\n';
            if (unanswered_.empty()) unanswered_ = std::string(title) + ": " + std::string(prompt);
            return false;
        }
        std::string a;
        for (char c : answer)
            if (c != ' ' && c != '\t' && c != '\r')
                a += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (a == "y" || a == "yes") return true;
        if (a == "n" || a == "no") return false;
    }
}

void ConsolePort::show_Message(std::string_view prompt, std::string_view, QJ_Language_AddIn::MessageIcon) {
    messages_.emplace_back(prompt);
}

std::string ConsolePort::ask_Input(std::string_view, std::string_view, std::string_view) {
    if (inputs_.empty()) return {};
    std::string a = std::move(inputs_.front());
    inputs_.pop_front();
    return a;
}

std::optional<std::string> ConsolePort::show_FileDialog(const QJ_Language_AddIn::FileDialogRequest&) {
    return std::nullopt;
}

std::string ConsolePort::time_Text() {
    if (has_fixed_time_) return fixed_time_;
    const std::time_t now = std::time(nullptr);
    const std::tm local = qj::local_Time(now).fields;
    char buf[16];
    std::strftime(buf, sizeof buf, "%H:%M:%S", &local);
    return buf;
}

}  // namespace qjlang
