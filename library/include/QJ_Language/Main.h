#pragma once
// The runtime translator a translated application uses: load the language file
// once, choose a language, ask for texts by index number or have a whole form
// translated. Nothing here throws to the caller or shows a message: a lookup
// that cannot be answered gives the empty string. Like the application's
// forms, an object belongs to one thread (lookups fill caches as they go).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "QJ_Language/Export.h"
#include "QJ_Language/Failure.h"
#include "QJ_Language/FormModel.h"
#include "QJ_Language/LanguageCodepages.h"
#include "QJ_Language/Records.h"

namespace QJ_Language {

class QJ_LANGUAGE_EXPORT Main {
public:
    Main();
    ~Main();
    Main(Main&&) noexcept;
    Main& operator=(Main&&) noexcept;
    Main(const Main&) = delete;
    Main& operator=(const Main&) = delete;

    [[nodiscard]] std::string version() const;

    // The text of index number `Index` (a decimal number as text) in
    // LanguageToUse, else the language in use, else the default language;
    // falls back to the default language's text. "0" and anything that is not
    // a number give the empty string.
    [[nodiscard]] std::string Translate(std::string_view Index, std::string_view LanguageToUse = {}) const;

    // A blank name is ignored; otherwise it is stored as given, unchecked.
    void set_Language(std::string_view LanguageToUse);
    [[nodiscard]] const std::string& get_LanguageInUse() const;

    // Replaces the database with the file's. A file that cannot be read
    // leaves the previous database and gives false (see last_Error for why);
    // running out of memory while the tables are built leaves an empty one.
    bool load_LanguageFile(const std::string& LanguageFileName, Flag ValidateLanguageFile = False);
    // The code pages the next loads read the file in: the process default
    // (Codepage::current(), on Windows the system's ANSI code page) and the
    // built-in table unless set.
    void set_Codepages(CodepageChoice codepages) { codepages_ = std::move(codepages); }
    // One line saying why the last load failed; empty after a successful one.
    [[nodiscard]] std::string last_Error() const;
    // The same failure whole (category, file, offset); none after a success.
    [[nodiscard]] std::optional<Failure> last_Failure() const;

    // Sets the form's caption and tag and its controls' properties from the
    // texts stored under their parameter names.
    void TranslateComponent(std::string_view ProjectName, FormModel& FormToTranslate,
                            std::string_view LanguageToUse = {}) const;

    [[nodiscard]] std::string get_DefaultLanguage() const;
    [[nodiscard]] std::int32_t get_NumberOfLanguages() const;
    // By language number (iniID), not by position.
    [[nodiscard]] std::string get_LanguageName(std::int32_t Index) const;

    struct Impl;

private:
    // A moved-from Main answers as a new, empty one.
    [[nodiscard]] const Impl& state() const;
    Impl& state();
    std::unique_ptr<Impl> impl_;
    CodepageChoice codepages_;
};

}  // namespace QJ_Language
