/*
 * Gives the editor tests a private temporary folder, a small two-language database, and helpers
 * that write and read it as a language file, with I/O failures reported as test failures instead
 * of aborting. A test queues answers and inputs on ScriptedPort before it runs the code under
 * test. Each question or input box then takes the front entry and is recorded, so the test can
 * check what was shown, and running out of entries is reported as a failure. MapStore keeps
 * settings in memory and fails the test when any application other than "Babelbox" is used.
 */
#pragma once
// Shared by the editor's tests: a temporary folder, a small language file,
// and a UserPort that answers from lists and records what it showed.
#include <gtest/gtest.h>

#include <unistd.h>

#include <deque>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "LastUsed.h"
#include "QJ_Language/CodepagesFile.h"
#include "QJ_Language/LanguageFile.h"
#include "QJ_Language/Records.h"
#include "UserPort.h"

namespace editor_test {

namespace fs = std::filesystem;
using namespace QJ_Language;

// The folder name joins the process id and a process-wide counter, so several folders in one run
// and parallel test processes do not clash. Removal errors are caught through the error_code so
// that the destructor never throws.
class TempDir {
public:
    TempDir() {
        path_ = fs::temp_directory_path() /
                ("babelbox_test_" + std::to_string(::getpid()) + "_" + std::to_string(counter()++));
        fs::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    [[nodiscard]] std::string file(const std::string& name) const { return (path_ / name).string(); }
    [[nodiscard]] const fs::path& path() const { return path_; }

private:
    static int& counter() {
        static int n = 0;
        return n;
    }
    fs::path path_;
};

// Each row repeats the key's id and name and the language's id and name; sample_DB keeps these in
// line with its indexes and Languages lists.
inline Translations tr(std::int32_t id, const std::string& name, std::int32_t lang_id,
                       const std::string& lang, const std::string& value) {
    Translations t;
    t.Object = indexes{id, name, False};
    t.Language = Languages{lang_id, lang, False};
    t.value = value;
    return t;
}

// Keys 1..3 (3 is "#reserved"), English and German; key 3 has no German.
inline ConfigurationFile sample_DB(const std::string& path) {
    // Key 3 has only an English row, so any German lookup of it finds no translation.
    ConfigurationFile db;
    db.LanguageFileName = path;
    db.version = "1.0.0";
    db.indexes = {
        {1, "App.frmMain.Caption", False}, {2, "App.frmMain.cmdOK.Caption", False}, {3, "#reserved", False}};
    db.Languages = {{1, "English", False}, {2, "German", False}};
    db.Translations = {tr(1, "App.frmMain.Caption", 1, "English", "Main"),
                       tr(1, "App.frmMain.Caption", 2, "German", "Haupt"),
                       tr(2, "App.frmMain.cmdOK.Caption", 1, "English", "OK"),
                       tr(2, "App.frmMain.cmdOK.Caption", 2, "German", "Gut"),
                       tr(3, "#reserved", 1, "English", "Main")};
    return db;
}

// Written as a file from another tool: whatever pages `codepages` gives,
// nothing beside it says so (a test that wants them saved with the file
// saves through the document).
inline std::string write_File(const std::string& path, const ConfigurationFile& db,
                              const QJ_Language::CodepageChoice& codepages = {}) {
    // A write failure is reported without stopping the test, so the path is returned either way.
    const auto written = write_LanguageFile(path, db, codepages);
    EXPECT_TRUE(written) << written.error().describe();
    // Deleting the side file named by codepages_FileName is what leaves no record of the pages
    // beside the language file.
    std::filesystem::remove(QJ_Language::codepages_FileName(path));
    return path;
}

inline ConfigurationFile read_File(const std::string& path, const QJ_Language::CodepageChoice& codepages = {}) {
    auto db = read_LanguageFile(path, codepages);
    // On a read failure, records the error and returns an empty database so the calling test can
    // go on.
    if (!db) {
        ADD_FAILURE() << db.error().describe();
        return {};
    }
    return std::move(db).value();
}

struct Shown {
    std::string text, title;
    Babelbox::Icon icon;
};

// Questions take the front of `answers` and input or choice boxes the front of `inputs`, and every
// call is recorded. An empty queue is a test failure that answers false or "".
class ScriptedPort : public Babelbox::UserPort {
public:
    std::deque<bool> answers;
    std::deque<std::string> inputs;
    // A one-shot flag: it is reset by the first Yes/No/Cancel question that sees it.
    bool cancel = false;  // the next Yes/No/Cancel question is cancelled
    std::vector<Shown> questions, prompts, messages;
    std::vector<std::string> statuses;
    // busy is the net count, +1 for on and -1 for off, so it is 0 after balanced calls; busy_calls
    // counts every call.
    int busy = 0, busy_calls = 0;

    bool ask_YesNo(std::string_view text, std::string_view title, Babelbox::Icon icon) override {
        questions.push_back({std::string(text), std::string(title), icon});
        if (answers.empty()) {
            ADD_FAILURE() << "unexpected question: " << text;
            return false;
        }
        const bool a = answers.front();
        answers.pop_front();
        return a;
    }
    qj_dialogs::Answer ask_YesNoCancel(std::string_view text, std::string_view title,
                                       Babelbox::Icon icon) override {
        // Without cancel, delegates to ask_YesNo, which takes one answer and records the question
        // once. With cancel, records the question itself and takes no answer.
        if (!cancel) return ask_YesNo(text, title, icon) ? qj_dialogs::Answer::Yes : qj_dialogs::Answer::No;
        cancel = false;
        questions.push_back({std::string(text), std::string(title), icon});
        return qj_dialogs::Answer::Cancel;
    }
    // Recorded as "prompt|item,item,...|selected item".
    std::string ask_Choice(std::string_view prompt, std::string_view title, const std::vector<std::string>& items,
                           std::size_t selected) override {
        // For example, prompt "Pick", items {"a","b"} and selected 1 are recorded as "Pick|a,b|b".
        // An out-of-range index leaves the last part empty.
        std::string list;
        for (const auto& item : items) list += (list.empty() ? "" : ",") + item;
        return answer(std::string(prompt) + "|" + list + "|" + (selected < items.size() ? items[selected] : ""),
                      title);
    }
    std::string ask_Input(std::string_view prompt, std::string_view title,
                          std::string_view default_text) override {
        // Recorded as "prompt|default text".
        return answer(std::string(prompt) + "|" + std::string(default_text), title);
    }
    // The next of `inputs` for a box recorded as `shown`.
    std::string answer(std::string shown, std::string_view title) {
        // Input boxes and choice lists are all recorded in `prompts`, always with Icon::None.
        prompts.push_back({shown, std::string(title), Babelbox::Icon::None});
        if (inputs.empty()) {
            ADD_FAILURE() << "unexpected input box: " << shown;
            return {};
        }
        std::string a = inputs.front();
        inputs.pop_front();
        return a;
    }
    void show_Message(std::string_view text, std::string_view title, Babelbox::Icon icon) override {
        messages.push_back({std::string(text), std::string(title), icon});
    }
    void show_Status(std::string_view text) override { statuses.emplace_back(text); }
    void set_Busy(bool on) override {
        busy += on ? 1 : -1;
        ++busy_calls;
    }
};

// The per-user settings store in memory, keyed "section/key": the editor
// keeps its settings under its own application name only.
class MapStore : public qj_dialogs::SettingsStore {
public:
    std::map<std::string, std::string> values;
    std::string GetSetting(std::string_view app, std::string_view section, std::string_view key,
                           std::string_view Default = {}) override {
        EXPECT_EQ(app, "Babelbox");
        // Keys are "section/key", so sections stay apart; a missing entry returns Default.
        auto it = values.find(std::string(section) + "/" + std::string(key));
        return it == values.end() ? std::string(Default) : it->second;
    }
    void SaveSetting(std::string_view app, std::string_view section, std::string_view key,
                     std::string_view value) override {
        EXPECT_EQ(app, "Babelbox");
        // Saving again to the same section and key replaces the earlier value.
        values[std::string(section) + "/" + std::string(key)] = std::string(value);
    }
};

}  // namespace editor_test
