#pragma once
// The code page of each language while a language file is read or written:
// the rule (language_Codepage) asked once per distinct name, and the last
// answer kept for the runs of one language that translations come in.
//
// A language's name is stored in its own code page too, so that a name in
// its own script ("Русский", "日本語") can be stored beside its texts. When
// reading, the stored bytes tell the page by being consistent with it: the
// page whose decoding of them is a name that the rule gives that page.
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "QJ_Language/LanguageCodepages.h"

namespace QJ_Language::lan {

struct StoredLanguage {
    const Codepage* page = nullptr;  // of the name and the texts
    std::string name;                // UTF-8
};

// A language name as names are compared: lower case, blanks around removed.
std::string language_Key(std::string_view name);

// The built-in table's names and code pages, in its order.
std::vector<std::pair<std::string, const Codepage*>> table_Entries();

// The language whose name is stored as `stored`.
StoredLanguage identify_Language(std::string_view stored, const CodepageChoice& choice);

class FileCodepages {
public:
    explicit FileCodepages(CodepageChoice choice)
        : choice_(std::move(choice)), names_(choice_.default_Codepage()) {}

    // The page of everything that is neither a language name nor a text.
    [[nodiscard]] const Codepage& names() const { return names_; }
    [[nodiscard]] bool lossy() const { return choice_.lossy; }

    // A language by its name as it lies in the file.
    const StoredLanguage& of_Stored(std::string_view stored) {
        if (last_stored_ && stored == last_stored_key_) return *last_stored_;
        auto it = stored_.find(std::string(stored));
        if (it == stored_.end())
            it = stored_.emplace(std::string(stored), identify_Language(stored, choice_)).first;
        last_stored_key_ = it->first;
        last_stored_ = &it->second;
        return *last_stored_;
    }
    // The page of a language by its name in UTF-8.
    const Codepage& of_Name(std::string_view name) {
        if (last_page_ && name == last_name_key_) return *last_page_;
        auto it = named_.find(std::string(name));
        if (it == named_.end())
            it = named_.emplace(std::string(name), &language_Codepage(name, choice_)).first;
        last_name_key_ = it->first;
        last_page_ = it->second;
        return *last_page_;
    }

private:
    CodepageChoice choice_;
    const Codepage& names_;
    // Keys of the maps, whose nodes never move, remember the last answers.
    std::unordered_map<std::string, StoredLanguage> stored_;
    std::string_view last_stored_key_;
    const StoredLanguage* last_stored_ = nullptr;
    std::unordered_map<std::string, const Codepage*> named_;
    std::string_view last_name_key_;
    const Codepage* last_page_ = nullptr;
};

}  // namespace QJ_Language::lan
