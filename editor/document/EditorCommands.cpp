/*
 * The main window's commands join prompts through the UserPort with calls on the Document. Flows
 * that drop the document (open, close) first pass through ask_SaveModifications, which may save.
 * save retries while on_Unstorable reports that a code page was changed. run and reported wrap an
 * operation that returns a Status: run shows the busy sign and turns a std::exception into an Io
 * failure, and reported also shows the failure in a message box. The search text goes from find to
 * find_Next through the document's FindText, and find_next_enabled_ records whether a search text
 * was accepted.
 */
#include "EditorCommands.h"

#include <algorithm>
#include <exception>
#include <optional>

#include "FailureText.h"

#include "QJ_Language/Codepage.h"

namespace Babelbox {

namespace {
// The busy sign is taken down however the operation ends.
class BusyScope {
public:
    // The busy sign is set when the scope is built and cleared in its destructor, including when
    // an exception unwinds. Copying is deleted, so each sign is cleared exactly once.
    explicit BusyScope(UserPort& port) : port_(port) { port_.set_Busy(true); }
    ~BusyScope() { port_.set_Busy(false); }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    UserPort& port_;
};
}  // namespace

bool EditorCommands::open_LanguageFile(const std::string& path) {
    return reported("The language file could not be opened:\n", [&] {
        // The choices remembered for the trimmed path go along with the open. The document itself
        // receives the path as given.
        return doc_.open_LanguageFile(path, load_Choices(last_used_.store(), QJ_Language::trim_Blanks(path)));
    });
}

void EditorCommands::open_Chosen(const std::string& path) {
    // A cancelled prompt or a failed save leaves the current document open.
    if (!ask_SaveModifications()) return;
    const std::string trimmed = QJ_Language::trim_Blanks(path);
    // Only a file that opened is remembered.
    if (open_LanguageFile(trimmed)) last_used_.add_LastUsed(trimmed);
}

void EditorCommands::open_LastUsed(const std::string& path) {
    if (!ask_SaveModifications()) return;
    open_LanguageFile(path);
}

void EditorCommands::close() {
    if (!ask_SaveModifications()) return;
    doc_.reset();
}

bool EditorCommands::ask_SaveModifications() {
    if (!doc_.Modified()) return true;
    // Yes answers with save's result, so a failed save answers false like Cancel.
    switch (port_.ask_YesNoCancel("Do you wish save modifications?", "", Icon::Question)) {
        case qj_dialogs::Answer::Yes:
            return save();
        case qj_dialogs::Answer::No:
            return true;
        case qj_dialogs::Answer::Cancel:
            break;
    }
    return false;  // the person called off what asked
}

bool EditorCommands::save() {
    for (;;) {
        // Each pass tries one save. The loop repeats only when on_Unstorable answers true.
        std::optional<QJ_Language::Failure> failure = run([&] { return doc_.save_Document(); });
        if (!failure) {
            // The choices now lie in the file's side file, which every reader
            // takes; one remembered from before must not come back over a
            // choice taken back since. A store that cannot be written keeps
            // it, below the side file.
            (void)save_Choices(last_used_.store(), doc_.Text_FileName(), {});
            return true;
        }
        // Only an Unstorable failure that comes with texts, while a callback is set, reaches the
        // dialog. Otherwise it falls through to the message box like any other failure.
        if (failure->category == QJ_Language::Category::Unstorable && on_Unstorable) {
            const auto texts = doc_.unstorable_Texts();
            if (!texts.empty()) {
                if (on_Unstorable(texts)) continue;  // a code page changed: try again
                return false;
            }
        }
        port_.show_Message("The language file could not be saved:\n" + failure_Text(*failure), "",
                           Icon::Critical);
        return false;
    }
}

std::optional<QJ_Language::Failure> EditorCommands::run(
    const std::function<QJ_Language::Status()>& operation) {
    BusyScope busy(port_);
    try {
        // Exceptions not derived from std::exception propagate, and BusyScope still clears the
        // sign.
        if (QJ_Language::Status done = operation(); !done) return std::move(done.error());
    } catch (const std::exception& e) {
        return QJ_Language::fail(QJ_Language::Category::Io, e.what());
    }
    return std::nullopt;
}

bool EditorCommands::reported(const std::string& heading,
                              const std::function<QJ_Language::Status()>& operation) {
    std::optional<QJ_Language::Failure> failure = run(operation);
    // The heading ends in a newline, so the failure text starts on its own line.
    if (failure) port_.show_Message(heading + failure_Text(*failure), "", Icon::Critical);
    return !failure;
}

void EditorCommands::revert() {
    if (!port_.ask_YesNo("By reverting you will lose any modification you did: do you wish to revert now?",
                         "Revert", Icon::Question))
        return;
    // The busy sign is shown only after the person confirms, never during the question.
    BusyScope busy(port_);
    doc_.revert();
}

void EditorCommands::refresh() {
    BusyScope busy(port_);
    doc_.refresh_Grid();
}

void EditorCommands::add_Key() {
    const std::string language = doc_.default_Language();
    const std::string answer =
        port_.ask_Input("Type new string to add to the language (" + language + ")", "New string", "");
    // A blank answer is no answer: the library would store nothing.
    if (QJ_Language::trim_Blanks(answer).empty()) return;
    try {
        // This runs without the busy sign. A thrown exception becomes a message, and the key is
        // not added.
        doc_.add_Key(answer);
    } catch (const std::exception& e) {
        port_.show_Message(std::string("The key could not be added:\n") + e.what(), "", Icon::Critical);
    }
}

void EditorCommands::add_Language() {
    // A language can only be added once a language file name is set.
    if (doc_.MyDB().LanguageFileName.empty()) {
        port_.show_Message("Select a .lan file before proceed!", "", Icon::Exclamation);
        return;
    }
    const std::string name = QJ_Language::trim_Blanks(
        port_.ask_Input("Please, type the name of the new language", "New language", ""));
    if (name.empty()) return;
    // Names are compared after trimming, and an existing name is refused before any change.
    if (doc_.exists_Language(name)) {
        port_.show_Message("The language " + name + " already exists!", "", Icon::Exclamation);
        return;
    }
    try {
        // The busy scope ends with the try block, so the sign is already cleared when the catch
        // shows its message.
        BusyScope busy(port_);
        doc_.add_Language(name);
    } catch (const std::exception& e) {
        port_.show_Message(std::string("The language could not be added:\n") + e.what(), "", Icon::Critical);
    }
}

RemovedKeys EditorCommands::delete_Keys(const std::vector<int>& rows, std::vector<std::int32_t>* deleted) {
    // Sorting and removing duplicates turns rows {5, 2, 5} into {2, 5}, so each key is asked about
    // and deleted once.
    std::vector<int> sorted(rows);
    std::sort(sorted.begin(), sorted.end());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    std::vector<std::int32_t> ids;
    int first_row = 0;
    for (const int r : sorted) {
        const std::int32_t id = doc_.index_At(r);
        // Rows whose index_At is 0 carry no key and are skipped.
        if (id == 0) continue;
        // first_row is the lowest row with a key. Its column 2 text names the key when only one is
        // deleted.
        if (ids.empty()) first_row = r;
        ids.push_back(id);
    }
    if (ids.empty()) return {};
    const std::string question =
        ids.size() == 1
            ? "Do you really wish to delete the string \"" + std::string(doc_.cell(first_row, 2)) + "\"?"
            : "Do you really wish to delete these " + std::to_string(ids.size()) + " keys?";
    if (!port_.ask_YesNo(question, "Deleting key", Icon::Question)) return {};
    BusyScope busy(port_);
    // The IDs are written out only after the person confirms.
    if (deleted) *deleted = ids;
    return doc_.delete_Keys(ids);
}

int EditorCommands::find(int current_row, int current_col) {
    const std::string language = doc_.get_Language(current_col);
    const std::string answer = QJ_Language::trim_Blanks(
        port_.ask_Input("Find what", "Find for language " + language, doc_.FindText));
    // A blank answer turns off Find Next and leaves the earlier FindText in place.
    if (answer.empty()) {
        find_next_enabled_ = false;
        return 0;
    }
    doc_.FindText = answer;
    find_next_enabled_ = true;
    return find_Next(current_row, current_col);
}

int EditorCommands::find_Next(int current_row, int current_col) {
    if (doc_.FindText.empty()) return 0;
    const int row = doc_.find_Next(current_row, current_col, doc_.FindText);
    // A row above 0 is a match, and the status line shows its ID.
    if (row > 0) {
        port_.show_Status("String found [" + doc_.FindText + "] with ID " + doc_.get_ID(row));
        return row;
    }
    const std::string text = "No strings match your search criteria: " + doc_.FindText;
    port_.show_Message(text, "Search failed!", Icon::Exclamation);
    port_.show_Status(text);
    return 0;
}

std::string EditorCommands::choose_ExportLanguage(int current_col) {
    const std::string default_language = doc_.default_Language();
    std::vector<std::string> names;
    // Languages other than the default are kept once each, in the order the file lists them.
    for (const auto& l : doc_.MyDB().Languages)
        if (l.Name != default_language && std::find(names.begin(), names.end(), l.Name) == names.end())
            names.push_back(l.Name);
    if (names.empty()) {
        port_.show_Message("The file has no language besides " + default_language +
                               ": add the language to translate into first.",
                           "Export", Icon::Exclamation);
        return {};
    }
    // Only columns 2 and later map to languages. Any other column, or a language not in the list,
    // preselects entry 0.
    const std::string current = current_col >= 2 ? doc_.get_Language(current_col) : std::string();
    const auto at = std::find(names.begin(), names.end(), current);
    return port_.ask_Choice("The language to export:", "Export", names,
                            at == names.end() ? 0 : static_cast<std::size_t>(at - names.begin()));
}

}  // namespace Babelbox
