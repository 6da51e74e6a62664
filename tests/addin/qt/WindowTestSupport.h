#pragma once
// What the add-in window tests share: one offscreen application, modal
// dialogs answered from a script, widgets found by object name, and a
// fixture project copied into a temporary folder.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QWidget>
#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "../../QtTestApp.h"
#include "../EngineTestSupport.h"
#include "engine/review/ReviewList.h"
#include "qt/PortDialogs.h"

namespace window_test {
namespace fs = std::filesystem;
using namespace QJ_Language_AddIn;

inline QApplication& app() {
    return qt_test::test_App("addin_qt_tests");
}

struct Asked {
    std::string prompt, title;
    MessageIcon icon;
};

// Answers in order; when a list runs out: Yes, "" and Cancel. Records
// every box.
class ScriptedDialogs final : public PortDialogs {
public:
    struct Script {
        std::deque<bool> yes_no;
        std::deque<std::string> inputs;
        std::deque<std::optional<std::string>> files;
        std::vector<Asked> questions, messages;
        std::vector<std::string> input_prompts;
        std::vector<qj_dialogs::FileDialogRequest> dialogs;
        // Called while a message box is up (the handler waits on it).
        std::function<void(const Asked&)> on_Message;
        // Decides on the held literals before the rewrite; none: all stay held.
        std::function<bool(ReviewList&)> on_Review;
        int reviews = 0;
    };
    explicit ScriptedDialogs(Script& script) : s_(script) {}

    bool ask_YesNo(std::string_view prompt, std::string_view title, MessageIcon icon) override {
        s_.questions.push_back({std::string(prompt), std::string(title), icon});
        if (s_.yes_no.empty()) return true;
        const bool answer = s_.yes_no.front();
        s_.yes_no.pop_front();
        return answer;
    }
    void show_Message(std::string_view prompt, std::string_view title, MessageIcon icon) override {
        s_.messages.push_back({std::string(prompt), std::string(title), icon});
        if (s_.on_Message) s_.on_Message(s_.messages.back());
    }
    std::string ask_Input(std::string_view prompt, std::string_view, std::string_view) override {
        s_.input_prompts.emplace_back(prompt);
        if (s_.inputs.empty()) return {};
        std::string answer = s_.inputs.front();
        s_.inputs.pop_front();
        return answer;
    }
    bool review_Held(ReviewList& list) override {
        ++s_.reviews;
        return s_.on_Review ? s_.on_Review(list) : true;
    }
    qj_dialogs::FileDialogAnswer file_Dialog(const qj_dialogs::FileDialogRequest& request) override {
        s_.dialogs.push_back(request);
        qj_dialogs::FileDialogAnswer answer;
        if (s_.files.empty() || !s_.files.front()) {
            if (!s_.files.empty()) s_.files.pop_front();
            return answer;
        }
        answer.chosen = true;
        answer.file_buffer = *s_.files.front();
        answer.filter_index = request.filter_index;
        s_.files.pop_front();
        return answer;
    }

private:
    Script& s_;
};

template <class W = QWidget>
W* find(QWidget* root, const char* name) {
    W* w = root->findChild<W*>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << "no widget named " << name;
    return w;
}

// A copy of a fixture project of tests/data in a temporary folder, with the
// keyword lists of the golden cases.
inline fs::path copy_Fixture(const engine_test::TempDir& tmp, const std::string& folder) {
    const fs::path from = fs::path(QJ_TEST_DATA_DIR) / "process" / folder / "input";
    const fs::path to = tmp.path / folder;
    fs::copy(from, to, fs::copy_options::recursive);
    fs::copy_file(fs::path(QJ_TEST_DATA_DIR) / "process" / "config.ini", tmp.path / "config.ini");
    return to;
}

}  // namespace window_test
