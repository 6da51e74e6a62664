#pragma once
// What the engine tests share: a scripted port that records every call and
// answers from lists, a temporary folder, and a window over the in-memory
// environment with its config.ini in that folder.
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <QJ_Language/Ini.h>

#include "engine/AddInPort.h"
#include "engine/frmAddIn.h"
#include "engine/review/ReviewList.h"
#include "engine/state/RunState.h"
#include "environment/memory/MemoryEnvironment.h"

namespace engine_test {
namespace fs = std::filesystem;
using namespace QJ_Language_AddIn;

struct PopUp {
    std::string message;
    long milliseconds;
    long kind;
};
struct Question {
    std::string prompt, title;
    MessageIcon icon;
};

class ScriptedPort final : public AddInPort {
public:
    // Answers, taken in order; when a list runs out: Yes, "" and cancel.
    std::deque<bool> yes_no;
    std::deque<std::string> inputs;
    std::deque<std::optional<std::string>> files;
    // Runs at every DoEvents (the user clicking Stop, say).
    std::function<void()> on_DoEvents;
    // Decides on the held literals put to the person; none: all stay held.
    std::function<bool(ReviewList&)> on_Review;
    int reviews = 0;
    // The clock of the log stamps: "10:00:01", "10:00:02", ...
    int seconds = 0;

    std::vector<std::string> status;
    std::vector<PopUp> popups;
    std::vector<Question> questions;
    std::vector<Question> messages;  // OK boxes
    std::vector<std::string> input_prompts;
    std::vector<FileDialogRequest> dialogs;
    std::string clipboard;
    int clipboard_clears = 0;
    int log_windows = 0;
    std::vector<std::string> log_entries;
    std::string log_text;
    long yields = 0;
    std::vector<bool> hourglass;

    void show_Status(std::string_view text) override { status.emplace_back(text); }
    void set_ProgressVisible(ProgressBarId, bool) override {}
    void set_ProgressMax(ProgressBarId, long) override {}
    void set_ProgressValue(ProgressBarId, long) override {}
    void show_PopUp(std::string_view message, long ms, long kind) override {
        popups.push_back({std::string(message), ms, kind});
    }
    bool ask_YesNo(std::string_view prompt, std::string_view title, MessageIcon icon) override {
        questions.push_back({std::string(prompt), std::string(title), icon});
        if (yes_no.empty()) return true;
        const bool answer = yes_no.front();
        yes_no.pop_front();
        return answer;
    }
    void show_Message(std::string_view prompt, std::string_view title, MessageIcon icon) override {
        messages.push_back({std::string(prompt), std::string(title), icon});
    }
    std::string ask_Input(std::string_view prompt, std::string_view, std::string_view) override {
        input_prompts.emplace_back(prompt);
        if (inputs.empty()) return {};
        std::string answer = inputs.front();
        inputs.pop_front();
        return answer;
    }
    std::optional<std::string> show_FileDialog(const FileDialogRequest& request) override {
        dialogs.push_back(request);
        if (files.empty()) return std::nullopt;
        auto answer = files.front();
        files.pop_front();
        return answer;
    }
    void clipboard_Clear() override {
        clipboard.clear();
        ++clipboard_clears;
    }
    void clipboard_SetText(std::string_view text) override { clipboard = std::string(text); }
    void open_LogWindow() override {
        ++log_windows;
        log_entries.clear();
        log_text.clear();
    }
    void show_LogText(std::string_view entry, std::string_view text) override {
        log_entries.emplace_back(entry);
        log_text = std::string(text);
    }
    void DoEvents() override {
        ++yields;
        if (on_DoEvents) on_DoEvents();
    }
    void set_Busy(bool busy) override { hourglass.push_back(busy); }
    bool review_Held(ReviewList& list) override {
        ++reviews;
        return on_Review ? on_Review(list) : true;
    }
    std::string time_Text() override {
        ++seconds;
        char text[16];
        std::snprintf(text, sizeof text, "10:%02d:%02d", seconds / 60 % 60, seconds % 60);
        return text;
    }

    [[nodiscard]] std::vector<std::string> popup_Messages() const {
        std::vector<std::string> out;
        for (const auto& p : popups) out.push_back(p.message);
        return out;
    }
};

struct TempDir {
    fs::path path;
    TempDir() {
        std::random_device rd;
        path = fs::temp_directory_path() / ("qj_engine_" + std::to_string(rd()) + std::to_string(rd()));
        fs::create_directories(path);
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    [[nodiscard]] std::string file(const std::string& name) const { return (path / name).string(); }
};

inline std::string read_Text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void write_Text(const std::string& path, std::string_view text) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// A config.ini with short keyword lists, so that a test sees only the
// keywords it names (and no default list is written on load).
inline std::string keyword_Config(const std::vector<std::string>& instr,
                                  const std::vector<std::string>& separated) {
    std::string text;
    const auto add = [&](const char* section, const std::vector<std::string>& words) {
        text += std::string("[") + section + "]\r\n";
        for (const auto& [key, value] : QJ_Language::keyword_ListValues(words))
            text += key + "=" + value + "\r\n";
    };
    add(QJ_Language::kKeywordsInstrSection, instr);
    add(QJ_Language::kKeywordsSeparatedSection, separated);
    return text;
}

// A window over an in-memory project "Project1" saved as <tmp>/Project1.vbp,
// its config.ini holding the keywords given (none by default).
struct Fixture {
    TempDir tmp;
    MemoryEnvironment env;
    MemoryProject& project = env.add_Project("Project1", tmp.file("Project1.vbp"));
    ScriptedPort port;
    std::string config = tmp.file("config.ini");
    std::unique_ptr<frmAddIn> window;

    explicit Fixture(const std::vector<std::string>& instr = {"zzqq-none"},
                     const std::vector<std::string>& separated = {"zzqq-none"}) {
        write_Text(config, keyword_Config(instr, separated));
    }
    // Creates and loads the window (after the test has built its project).
    frmAddIn& open() {
        window = std::make_unique<frmAddIn>(port, config, [] { return 46000.5; });
        window->set_VBInstance(&env);
        window->Show();
        return *window;
    }
    std::string lan() const { return tmp.file("Project1.lan"); }
    // One processing run, every question answered Yes.
    void run() { window->cmdProcessProject(); }
};

// What the engine's classes work on, without a window: an in-memory project
// "Project1" (no file behind it), the scripted port and a display no window shows.
struct Headless {
    MemoryEnvironment env;
    MemoryProject& project = env.add_Project("Project1", "C:\\P\\Project1.vbp");
    ScriptedPort port;
    HeadlessDisplay screen{port};
    VBE* const vbe = &env;
    RunState state{port, screen.display, vbe};
};

}  // namespace engine_test
