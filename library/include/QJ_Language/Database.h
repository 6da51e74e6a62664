#pragma once
// An indexed language database: it owns one ConfigurationFile and answers
// every record operation of Admin with the same results (always the first
// match in array order), but from hash maps kept in step with the record, so
// lookups and appends cost O(1) on average instead of a scan. The tables are
// its own business: they are built at the first operation that needs them, so
// a record handed over is held at once (a window can show a file just read
// before any table exists), and a change that moves entries (validation,
// delete_Index) only marks them for building again. Bulk work (the add-in's
// extraction, the editor's grid, Translate) goes through this class; Admin's
// record-taking operations share its algorithms. Like everything in the
// library it belongs to one thread: even its lookups update small caches.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "QJ_Language/Export.h"
#include "QJ_Language/Records.h"

namespace QJ_Language {

// What validation found, rule by rule. The counts describe the input even when
// validation does not apply (applied == false: the input comes back unchanged,
// as it does when indexes or Translations is undimensioned, or when every
// index entry or every numbered translation would be dropped).
struct ValidationReport {
    std::size_t unnumbered_indexes = 0;       // iniID below 1
    std::size_t duplicate_indexes = 0;        // iniID of an entry kept before
    std::size_t unnumbered_translations = 0;  // Object.iniID below 1
    std::size_t values_with_quotes = 0;       // values holding a double quote (kept as they are)
    std::size_t duplicate_translations = 0;   // same Object.iniID and Language.Name as an earlier one
    bool applied = false;
};

// The validation of a language database (used by delete_Index, saving and the
// optional validation on loading). Linear: duplicates are found by hashing.
QJ_LANGUAGE_EXPORT ConfigurationFile validate_ConfigurationFile(ConfigurationFile db,
                                                                ValidationReport* report = nullptr);

class QJ_LANGUAGE_EXPORT Database {
public:
    Database();
    explicit Database(ConfigurationFile db);
    Database(const Database& other);
    Database(Database&& other) noexcept;
    Database& operator=(const Database& other);
    Database& operator=(Database&& other) noexcept;
    ~Database();

    [[nodiscard]] const ConfigurationFile& record() const noexcept;
    // Replaces the whole record; its tables are built at their first use (O(n)).
    void assign(ConfigurationFile db);
    // Builds the tables now rather than at the first operation that needs
    // them (a window builds them while the user reads what it shows).
    void build_Lookups() const;
    [[nodiscard]] bool has_Lookups() const noexcept;
    // Grows with every change of the record: whoever keeps views of its texts
    // can tell that they may have moved.
    [[nodiscard]] std::uint64_t revision() const noexcept { return revision_; }
    // Hands the record over and leaves this database empty.
    [[nodiscard]] ConfigurationFile release();

    // The fields no operation looks up by.
    void set_LanguageFileName(std::string name);
    void set_UpdateDate(double date);
    void set_version(std::string version);
    // The `modified` flag of the translation at `position` (from
    // find_Translation); no lookup depends on it. Out of range: nothing.
    void set_TranslationModified(std::int32_t position, Flag modified);

    // Validates the record in place (see validate_ConfigurationFile); the
    // tables are built again only when it dropped something.
    void validate(ValidationReport* report = nullptr);
    // Room for `more` entries (indexes and translations each) beyond those
    // held: a bulk run that knows roughly how much it adds never copies the
    // arrays while they grow (and never holds an old and a new copy at once).
    void reserve(std::size_t more);

    // --- the record operations of Admin, on the owned record ---------------
    // Changing operations change this database and return its record.
    const ConfigurationFile& delete_Index(std::int32_t iniID);  // O(n): rewrites the arrays
    [[nodiscard]] Flag exists_Language(const std::string& Language) const;
    [[nodiscard]] std::string get_IndexesName() const;
    [[nodiscard]] Flag exists_Translation(const std::string& Parameter,
                                          const std::string& LanguageToTranslate) const;
    [[nodiscard]] std::string get_Translations() const;
    [[nodiscard]] Flag exists_TranslationObjectIndex(std::int32_t ObjectIndex,
                                                     const std::string& LanguageToTranslate) const;
    [[nodiscard]] std::int32_t get_FirstAvailableLanguageIniIndex() const;
    const ConfigurationFile& set_Language(const std::string& Language);
    const ConfigurationFile& append_Info(const std::string& VBProject, const std::string& VBComponent,
                                         const std::string& VBControl, const std::string& Property,
                                         const std::string& value, const std::string& Language);
    const ConfigurationFile& set_Index(const std::string& Parameter, std::int32_t Index);
    [[nodiscard]] std::int32_t get_ArrayUbound_Indexes() const;
    // Throws Error (type mismatch / overflow) for a Slot that is not a 32-bit
    // number, before anything changes.
    const ConfigurationFile& append_Slot(const std::string& Slot, const std::string& value,
                                         const std::string& Language);
    // Never throws: a Slot that is not a number leaves only the language added.
    const ConfigurationFile& update_Slot(const std::string& Slot, const std::string& value,
                                         const std::string& Language);
    [[nodiscard]] static std::string get_ParameterComponent(const std::string& VBProject,
                                                            const std::string& VBComponent,
                                                            const std::string& VBControl,
                                                            const std::string& Property);
    [[nodiscard]] indexes get_Index(const std::string& Parameter) const;
    [[nodiscard]] indexes get_IndexBYindex(std::int32_t iniID) const;
    [[nodiscard]] std::int32_t get_FirstAvailableIniIndex() const;
    [[nodiscard]] std::int32_t get_NumberOfLanguages() const;
    [[nodiscard]] std::int32_t get_NumberOfTranslations() const;
    [[nodiscard]] std::int32_t get_NumberOfIndexes() const;
    [[nodiscard]] std::string get_ObjectName(std::int32_t Index) const;
    [[nodiscard]] std::string get_LanguageName(std::int32_t Index) const;
    [[nodiscard]] std::string get_Translated(const std::string& Language, std::int32_t Index,
                                             Flag GetDefaultLanguageValue = True) const;
    [[nodiscard]] std::string get_DefaultLanguage() const;
    [[nodiscard]] std::int32_t get_TranslationIndex(std::int32_t ObjectIndex,
                                                    const std::string& Language) const;
    [[nodiscard]] std::int32_t get_TranslationID(const std::string& Parameter,
                                                 const std::string& Language) const;
    [[nodiscard]] static Flag IncludeProperty(const std::string& PropertyName);

    // Position-returning lookups without the 0-for-none ambiguity: -1 when none.
    [[nodiscard]] std::int32_t find_Translation(std::int32_t ObjectIndex, const std::string& Language) const;
    [[nodiscard]] std::int32_t find_Index(std::int32_t iniID) const;

    class Impl;

private:
    // The implementation with its tables built: for a lookup, or (with the
    // revision moved on) for a change.
    Impl& indexed() const;
    Impl& changing();

    std::unique_ptr<Impl> impl_;
    std::uint64_t revision_ = 0;
};

}  // namespace QJ_Language
