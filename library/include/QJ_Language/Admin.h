#pragma once
// The administration class: every operation on a language database record,
// loading and saving language files, and the database an Admin object holds.
//
// Records are values. Lookups take the record by const reference and never
// throw (they answer 0, "", False, an empty entry or -1). "Copy" operations
// take the record by value and return the changed one, so callers that do not
// need the old record move it in: db = admin.append_Info(..., std::move(db)).
// "In place" operations change the caller's record and return it.
//
// The record operations scan the record they are given, as their results are
// defined; for many operations on one large database use Database, which gives
// the same answers from hash maps.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "QJ_Language/Export.h"
#include "QJ_Language/Failure.h"
#include "QJ_Language/LanguageCodepages.h"
#include "QJ_Language/Records.h"

namespace QJ_Language {

class Database;

class QJ_LANGUAGE_EXPORT Admin {
public:
    Admin();

    // --- record operations ---------------------------------------------------
    // Removes a text and its translations, then validates.
    ConfigurationFile delete_Index(std::int32_t iniID, ConfigurationFile MyDB) const;
    [[nodiscard]] std::string version() const;
    [[nodiscard]] Flag exists_Language(const std::string& Language, const ConfigurationFile& MyDB) const;
    [[nodiscard]] std::string get_IndexesName(const ConfigurationFile& MyDB) const;
    [[nodiscard]] Flag exists_Translation(const std::string& Parameter,
                                          const std::string& LanguageToTranslate,
                                          const ConfigurationFile& MyDB) const;
    [[nodiscard]] std::string get_Translations(const ConfigurationFile& MyDB) const;
    [[nodiscard]] Flag exists_TranslationObjectIndex(std::int32_t ObjectIndex,
                                                     const std::string& LanguageToTranslate,
                                                     const ConfigurationFile& MyDB) const;
    [[nodiscard]] std::int32_t get_FirstAvailableLanguageIniIndex(const ConfigurationFile& MyDB) const;
    // In place.
    ConfigurationFile& set_Language(const std::string& Language, ConfigurationFile& MyDB) const;
    ConfigurationFile append_Info(const std::string& VBProject, const std::string& VBComponent,
                                  const std::string& VBControl, const std::string& Property,
                                  const std::string& value, const std::string& Language,
                                  ConfigurationFile DBToAppend) const;
    // In place.
    ConfigurationFile& set_Index(const std::string& Parameter, std::int32_t Index,
                                 ConfigurationFile& MyDB) const;
    [[nodiscard]] std::int32_t get_ArrayUbound_Indexes(const std::vector<indexes>& MyArray) const;
    // Throws Error (13 type mismatch, 6 overflow) for a Slot that is not a
    // 32-bit number. It throws before changing anything, but a record moved in
    // is gone with the exception: pass a copy when the Slot is untrusted.
    ConfigurationFile append_Slot(const std::string& Slot, const std::string& value,
                                  const std::string& Language, ConfigurationFile DBToAppend) const;
    // Adds the language to DBToAppend in place and returns a copy holding the
    // new text; any error returns DBToAppend as it then stands.
    ConfigurationFile update_Slot(const std::string& Slot, const std::string& value,
                                  const std::string& Language, ConfigurationFile& DBToAppend) const;
    // The same for a record the caller gives up.
    ConfigurationFile update_Slot(const std::string& Slot, const std::string& value,
                                  const std::string& Language, ConfigurationFile&& DBToAppend) const;
    [[nodiscard]] std::string get_ParameterComponent(const std::string& VBProject,
                                                     const std::string& VBComponent,
                                                     const std::string& VBControl,
                                                     const std::string& Property) const;
    [[nodiscard]] indexes get_Index(const std::string& Parameter, const ConfigurationFile& MyDB) const;
    [[nodiscard]] indexes get_IndexBYindex(std::int32_t iniID, const ConfigurationFile& MyDB) const;
    [[nodiscard]] std::int32_t get_FirstAvailableIniIndex(const ConfigurationFile& MyDB) const;
    [[nodiscard]] std::int32_t get_NumberOfLanguages(const ConfigurationFile& MyDB) const;
    [[nodiscard]] std::int32_t get_NumberOfTranslations(const ConfigurationFile& MyDB) const;
    [[nodiscard]] std::int32_t get_NumberOfIndexes(const ConfigurationFile& MyDB) const;
    [[nodiscard]] std::string get_ObjectName(std::int32_t Index, const ConfigurationFile& MyDB) const;
    [[nodiscard]] std::string get_LanguageName(std::int32_t Index, const ConfigurationFile& MyDB) const;
    [[nodiscard]] std::string get_Translated(const std::string& Language, std::int32_t Index,
                                             const ConfigurationFile& MyDB,
                                             Flag GetDefaultLanguageValue = True) const;
    [[nodiscard]] std::string get_DefaultLanguage(const ConfigurationFile& MyDB) const;
    [[nodiscard]] std::int32_t get_TranslationIndex(std::int32_t ObjectIndex, const std::string& Language,
                                                    const ConfigurationFile& MyDB) const;
    [[nodiscard]] std::int32_t get_TranslationID(const std::string& Parameter, const std::string& Language,
                                                 const ConfigurationFile& MyDB) const;
    [[nodiscard]] Flag IncludeProperty(const std::string& PropertyName) const;

    // --- language files and the held database ----------------------------
    // Reads the file into the held database, in the object's code pages.
    // On any failure the held database stays exactly as it was, last_Error()
    // says why, and the result is false.
    bool load_LanguageFile(const std::string& LanguageFileName, Flag ValidateLanguageFile = False);
    // Stamps (UpdateDate, version) and validates MyDB in place, yields once to
    // the message loop, then replaces the file named by MyDB.LanguageFileName
    // atomically. False, with nothing written, when the file cannot be written
    // or a string field is longer than 65535 bytes.
    bool save_LanguageFile(ConfigurationFile& MyDB);
    // The same for an indexed database, which keeps its indexes.
    bool save_LanguageFile(Database& MyDB);
    // Loads first when LanguageFileName is not empty; a copy of the held database.
    [[nodiscard]] ConfigurationFile get_ConfigurationFile(const std::string& LanguageFileName = "",
                                                          Flag ValidateLanguageFile = False);
    // Hands the held database over and leaves it empty: no copy of a large file.
    [[nodiscard]] ConfigurationFile release_ConfigurationFile();
    void set_ConfigurationFile(const ConfigurationFile& setThis);
    void set_ConfigurationFile(ConfigurationFile&& setThis);
    // The last failed load or save whole (category, file, offset); none
    // after a success.
    [[nodiscard]] const std::optional<Failure>& last_Failure() const { return last_failure_; }
    // The same as one line ("FILE: at byte N: ..."), empty after a success.
    [[nodiscard]] std::string last_Error() const {
        return last_failure_ ? last_failure_->describe() : std::string();
    }

    // The code pages this object's loads and saves convert with: the process
    // default (Codepage::current()) and the built-in table unless set.
    void set_Codepages(CodepageChoice codepages) { codepages_ = std::move(codepages); }
    [[nodiscard]] const CodepageChoice& codepages() const { return codepages_; }

    // The date saving stamps, as days since 1899-12-30; the local date and
    // time unless a test sets another clock (an empty function restores it).
    void set_Clock(std::function<double()> clock);
    [[nodiscard]] static double current_LocalDate();

    // --- declarations module ---------------------------------------------
    [[nodiscard]] std::string get_QJDeclarations() const;
    [[nodiscard]] std::string get_QJDeclarationsModuleName() const;

private:
    // The bool-and-last_Error() contract over a Failure: false with the
    // failure kept, or true with none.
    bool failed(Failure why);
    bool kept(Status done);

    ConfigurationFile held_;
    std::optional<Failure> last_failure_;
    std::function<double()> clock_;
    CodepageChoice codepages_;
};

}  // namespace QJ_Language
