// The code pages of the document's languages: shown per column, changed by
// the translator, and the texts a save would refuse.
#include <filesystem>
#include <unordered_map>

#include "Document.h"
#include "QJ_Language/Codepage.h"
#include "QJ_Language/LanguageFile.h"

namespace Babelbox {

namespace {
// The texts of one language as a read of the file gives them, by index number
// (the first of each, as find_Translation answers).
std::unordered_map<std::int32_t, std::string> texts_Of(QJ_Language::ConfigurationFile& db,
                                                       const std::string& language) {
    std::unordered_map<std::int32_t, std::string> out;
    for (auto& t : db.Translations)
        if (t.Language.Name == language) out.try_emplace(t.Object.iniID, std::move(t.value));
    return out;
}

// The name a language has in `db`, found by its place among the languages
// of `as_named` (a name beyond ASCII may read differently in another page).
const std::string* same_Language(const QJ_Language::ConfigurationFile& as_named,
                                 const QJ_Language::ConfigurationFile& db, const std::string& language) {
    for (std::size_t i = 0; i < as_named.Languages.size() && i < db.Languages.size(); ++i)
        if (as_named.Languages[i].Name == language) return &db.Languages[i].Name;
    return nullptr;
}
}  // namespace

ColumnCodepage Document::column_Codepage(int col) const {
    if (col < 2 || col >= grid_.cols()) return {&pages_.file_Default(), CodepageSource::FileDefault};
    return pages_.of(grid_.text(0, col));
}

std::string Document::describe_Column(int col) const {
    if (col < 2 || col >= grid_.cols()) return {};
    return describe_ColumnCodepage(grid_.text(0, col), column_Codepage(col));
}

void Document::columns_Changed() {
    if (listener_)
        for (int col = 2; col < grid_.cols(); ++col) listener_->column_Changed(col);
    state_Changed();
}

QJ_Language::Status Document::change_Codepage(const std::string& language, const QJ_Language::Codepage& page,
                                              std::vector<TextChange>& changes) {
    changes.clear();
    if (!open_) return QJ_Language::Ok{};
    ColumnCodepages after = pages_;
    after.choose(language, page);
    // The file as it lies on disk, read the old way and the new way: a text
    // still equal to its old reading was not edited, and takes the new one.
    std::unordered_map<std::int32_t, std::string> old_texts, new_texts;
    auto before_read = QJ_Language::read_LanguageFile(file_name_, pages_.library_Choice());
    if (before_read) {
        auto after_read = QJ_Language::read_LanguageFile(file_name_, after.library_Choice());
        if (!after_read) return std::move(after_read.error());
        if (const std::string* stored = same_Language(before_read.value(), after_read.value(), language)) {
            old_texts = texts_Of(before_read.value(), language);
            new_texts = texts_Of(after_read.value(), *stored);
        }
    } else if (std::filesystem::exists(file_name_)) {
        return std::move(before_read.error());
    }
    // Else the file is gone: nothing is read again, the page holds for the save.
    for (const auto& t : db_.record().Translations) {
        if (t.Language.Name != language) continue;
        const auto old_text = old_texts.find(t.Object.iniID);
        const auto new_text = new_texts.find(t.Object.iniID);
        if (old_text == old_texts.end() || new_text == new_texts.end() || old_text->second != t.value ||
            new_text->second == t.value)
            continue;
        const bool flagged = t.modified != QJ_Language::False;
        changes.push_back(
            {t.Object.iniID, language, {true, t.value, flagged}, {true, new_text->second, flagged}});
    }
    pages_ = std::move(after);
    if (changes.empty())
        Cell_Modified();  // the save writes the language in its new page
    else
        apply_Changes(changes, false);
    if (const int col = get_Col(language); listener_ && col >= 2) listener_->column_Changed(col);
    return QJ_Language::Ok{};
}

void Document::set_Codepages(const ColumnCodepages& pages) {
    pages_ = pages;
    columns_Changed();
}

std::vector<QJ_Language::UnstorableText> Document::unstorable_Texts() const {
    return QJ_Language::unstorable_Texts(db_.record(), pages_.library_Choice());
}

}  // namespace Babelbox
