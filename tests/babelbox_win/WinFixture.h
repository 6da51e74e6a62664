#pragma once
// The Windows window's tests: a four-code-page language file (English,
// Russian, Greek, Japanese), the main window built over a scripted person
// port and a settings store in memory, and helpers that drive it through its
// controls' messages. The modal dialogs of its own (code page, refused save)
// are answered by a thread timer that runs inside their message loop.
#include <windows.h>

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "ControlIds.h"
#include "FourCodepages.h"
#include "EditorFrame.h"
#include "QJ_Language/Admin.h"
#include "QJ_Language/LanguageFile.h"
#include "QJ_Language/Records.h"
#include "Wide.h"

namespace babelbox_win_test {

namespace fs = std::filesystem;
using namespace QJ_Language;
using namespace Babelbox::win;

// Answers from lists; records every box it was asked to show.
class ScriptedPort final : public Babelbox::UserPort {
public:
    std::deque<bool> yes_no;
    std::deque<qj_dialogs::Answer> three_way;  // empty: Yes/No answered from yes_no
    std::deque<std::string> inputs;
    std::vector<std::string> asked, messages, statuses;
    bool ask_YesNo(std::string_view prompt, std::string_view, Babelbox::Icon) override {
        asked.emplace_back(prompt);
        if (yes_no.empty()) {
            ADD_FAILURE() << "unexpected question: " << prompt;
            return false;
        }
        const bool answer = yes_no.front();
        yes_no.pop_front();
        return answer;
    }
    qj_dialogs::Answer ask_YesNoCancel(std::string_view prompt, std::string_view title,
                                       Babelbox::Icon icon) override {
        if (three_way.empty())
            return ask_YesNo(prompt, title, icon) ? qj_dialogs::Answer::Yes : qj_dialogs::Answer::No;
        asked.emplace_back(prompt);
        const qj_dialogs::Answer answer = three_way.front();
        three_way.pop_front();
        return answer;
    }
    void show_Message(std::string_view text, std::string_view, Babelbox::Icon) override {
        messages.emplace_back(text);
    }
    std::string ask_Input(std::string_view prompt, std::string_view, std::string_view) override {
        asked.emplace_back(prompt);
        if (inputs.empty()) return {};
        std::string answer = inputs.front();
        inputs.pop_front();
        return answer;
    }
    void show_Status(std::string_view text) override { statuses.emplace_back(text); }
    void set_Busy(bool) override {}
};

inline std::string bytes_Of(const std::string& path) {
    std::ifstream in(fs::path(wide(path)), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// A save stamps the file with its date (the 8 bytes after the file name):
// the same bytes but those.
inline bool same_But_Stamp(const std::string& a, const std::string& b) {
    if (a.size() != b.size() || a.size() < 2) return false;
    const std::size_t date = 2 + (static_cast<unsigned char>(a[0]) | static_cast<unsigned char>(a[1]) << 8);
    if (a.size() < date + 8) return false;
    return a.compare(0, date, b, 0, date) == 0 && a.compare(date + 8, std::string::npos, b, date + 8) == 0;
}

inline void put_Bytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(fs::path(wide(path)), std::ios::binary);
    out << bytes;
}

// Runs `answer` on the first window of this thread titled `title` once a
// modal loop is running (the dialog is up); the timer dies with the test.
class DialogAnswer {
public:
    DialogAnswer(std::wstring title, std::function<void(HWND)> answer) {
        current() = this;
        title_ = std::move(title);
        answer_ = std::move(answer);
        timer_ = SetTimer(nullptr, 0, 10, &DialogAnswer::tick);
    }
    ~DialogAnswer() {
        KillTimer(nullptr, timer_);
        current() = nullptr;
    }
    [[nodiscard]] bool answered() const { return answered_; }

private:
    static DialogAnswer*& current() {
        static DialogAnswer* self = nullptr;
        return self;
    }
    static void CALLBACK tick(HWND, UINT, UINT_PTR, DWORD) {
        DialogAnswer* self = current();
        if (!self || self->answered_) return;
        HWND dialog = FindWindowW(L"#32770", self->title_.c_str());
        if (!dialog || !IsWindowVisible(dialog)) return;
        self->answered_ = true;
        self->answer_(dialog);
    }
    std::wstring title_;
    std::function<void(HWND)> answer_;
    UINT_PTR timer_ = 0;
    bool answered_ = false;
};

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("babelbox_win_" + std::to_string(GetCurrentProcessId()) + "_" + std::to_string(++counter_));
        fs::create_directories(dir_);
        path = utf8((dir_ / L"four.lan").wstring());
        // Written as the library stamps a save (its version), so that a save
        // with nothing changed differs in the date alone.
        const auto written = write_LanguageFile(path, four_Codepages(path, Admin().version()));
        ASSERT_TRUE(written) << written.error().describe();
        original = bytes_Of(path);
        EditorFrame::Options options;
        options.program_dir = utf8(dir_.wstring());
        options.prompts = &port;
        options.settings = &settings;
        options.open_dialog = [this](HWND, const std::string&) { return next_open; };
        frame = std::make_unique<EditorFrame>(std::move(options));
        ASSERT_TRUE(frame->create(SW_SHOWNOACTIVATE));
    }
    void TearDown() override {
        frame.reset();
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    HWND main() const { return frame->hwnd(); }
    HWND grid() const { return frame->grid().hwnd(); }
    void command(WORD id) { SendMessageW(main(), WM_COMMAND, MAKEWPARAM(id, 0), 0); }
    void open() {
        frame->open_Chosen(path);
        ASSERT_TRUE(frame->document().is_Open()) << (port.messages.empty() ? "" : port.messages.back());
    }
    void key(HWND to, WPARAM vk) {
        SendMessageW(to, WM_KEYDOWN, vk, 0);
        SendMessageW(to, WM_KEYUP, vk, 0);
    }
    std::string cell(int row, int col) const { return std::string(frame->document().cell(row, col)); }
    std::wstring title() const { return window_Text(main()); }
    std::string text_Of(HWND parent, int id) const { return utf8(window_Text(GetDlgItem(parent, id))); }
    void pump() {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }

    ScriptedPort port;
    qj_dialogs::MemorySettingsStore settings;
    std::string path, original, next_open;
    std::unique_ptr<EditorFrame> frame;

private:
    fs::path dir_;
    static inline int counter_ = 0;
};

}  // namespace babelbox_win_test
