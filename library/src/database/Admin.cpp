// Admin's record operations: the shared algorithms of DatabaseCore.h over the
// record the caller passes, with lookups that scan it in array order.
#include "QJ_Language/Admin.h"

#include <algorithm>
#include <utility>

#include "QJ_Language/Version.h"
#include "database/DatabaseCore.h"
#include "database/LinearStore.h"

namespace QJ_Language {

using detail::LinearStore;
using detail::LinearView;

Admin::Admin() = default;

ConfigurationFile Admin::delete_Index(std::int32_t iniID, ConfigurationFile MyDB) const {
    return detail::delete_Index_record(iniID, std::move(MyDB));
}

std::string Admin::version() const {
    return kVersion;
}

Flag Admin::exists_Language(const std::string& Language, const ConfigurationFile& MyDB) const {
    return LinearView(MyDB).first_LanguageNamed(Language) >= 0 ? True : False;
}

std::string Admin::get_IndexesName(const ConfigurationFile& MyDB) const {
    return detail::listing_Indexes(MyDB);
}

Flag Admin::exists_Translation(const std::string& Parameter, const std::string& LanguageToTranslate,
                               const ConfigurationFile& MyDB) const {
    return LinearView(MyDB).first_TranslationNamed(Parameter, LanguageToTranslate) >= 0 ? True : False;
}

std::string Admin::get_Translations(const ConfigurationFile& MyDB) const {
    return detail::listing_Translations(MyDB);
}

Flag Admin::exists_TranslationObjectIndex(std::int32_t ObjectIndex, const std::string& LanguageToTranslate,
                                          const ConfigurationFile& MyDB) const {
    return LinearView(MyDB).first_TranslationOf(ObjectIndex, LanguageToTranslate) >= 0 ? True : False;
}

std::int32_t Admin::get_FirstAvailableLanguageIniIndex(const ConfigurationFile& MyDB) const {
    return LinearView(MyDB).first_AvailableLanguage();
}

ConfigurationFile& Admin::set_Language(const std::string& Language, ConfigurationFile& MyDB) const {
    LinearStore store(MyDB);
    detail::set_Language(store, Language);
    return MyDB;
}

ConfigurationFile Admin::append_Info(const std::string& VBProject, const std::string& VBComponent,
                                     const std::string& VBControl, const std::string& Property,
                                     const std::string& value, const std::string& Language,
                                     ConfigurationFile DBToAppend) const {
    LinearStore store(DBToAppend);
    detail::append_Info(store, VBProject, VBComponent, VBControl, Property, value, Language);
    return DBToAppend;
}

ConfigurationFile& Admin::set_Index(const std::string& Parameter, std::int32_t Index,
                                    ConfigurationFile& MyDB) const {
    LinearStore store(MyDB);
    detail::set_Index(store, Parameter, Index);
    return MyDB;
}

std::int32_t Admin::get_ArrayUbound_Indexes(const std::vector<indexes>& MyArray) const {
    return detail::count_Of(MyArray.size()) - 1;
}

ConfigurationFile Admin::append_Slot(const std::string& Slot, const std::string& value,
                                     const std::string& Language, ConfigurationFile DBToAppend) const {
    LinearStore store(DBToAppend);
    detail::append_Slot(store, Slot, value, Language);
    return DBToAppend;
}

ConfigurationFile Admin::update_Slot(const std::string& Slot, const std::string& value,
                                     const std::string& Language, ConfigurationFile& DBToAppend) const {
    if (DBToAppend.LanguageFileName.empty()) return DBToAppend;
    {
        LinearStore in_place(DBToAppend);
        detail::set_Language(in_place, Language);
    }
    ConfigurationFile copy = DBToAppend;
    LinearStore store(copy);
    detail::update_Slot(store, Slot, value, Language);
    return copy;
}

ConfigurationFile Admin::update_Slot(const std::string& Slot, const std::string& value,
                                     const std::string& Language, ConfigurationFile&& DBToAppend) const {
    ConfigurationFile db = std::move(DBToAppend);
    LinearStore store(db);
    detail::update_Slot(store, Slot, value, Language);
    return db;
}

std::string Admin::get_ParameterComponent(const std::string& VBProject, const std::string& VBComponent,
                                          const std::string& VBControl, const std::string& Property) const {
    return parameter_Name(VBProject, VBComponent, VBControl, Property);
}

indexes Admin::get_Index(const std::string& Parameter, const ConfigurationFile& MyDB) const {
    return detail::get_Index(LinearView(MyDB), Parameter);
}

indexes Admin::get_IndexBYindex(std::int32_t iniID, const ConfigurationFile& MyDB) const {
    return detail::get_IndexBYindex(LinearView(MyDB), iniID);
}

std::int32_t Admin::get_FirstAvailableIniIndex(const ConfigurationFile& MyDB) const {
    return LinearView(MyDB).first_AvailableIndex();
}

std::int32_t Admin::get_NumberOfLanguages(const ConfigurationFile& MyDB) const {
    return detail::count_Of(MyDB.Languages.size());
}

std::int32_t Admin::get_NumberOfTranslations(const ConfigurationFile& MyDB) const {
    return detail::count_Of(MyDB.Translations.size());
}

std::int32_t Admin::get_NumberOfIndexes(const ConfigurationFile& MyDB) const {
    return detail::count_Of(MyDB.indexes.size());
}

std::string Admin::get_ObjectName(std::int32_t Index, const ConfigurationFile& MyDB) const {
    return detail::get_IndexBYindex(LinearView(MyDB), Index).Name;
}

std::string Admin::get_LanguageName(std::int32_t Index, const ConfigurationFile& MyDB) const {
    return detail::get_LanguageName(LinearView(MyDB), Index);
}

std::string Admin::get_Translated(const std::string& Language, std::int32_t Index,
                                  const ConfigurationFile& MyDB, Flag GetDefaultLanguageValue) const {
    return detail::get_Translated(LinearView(MyDB), Language, Index, GetDefaultLanguageValue);
}

std::string Admin::get_DefaultLanguage(const ConfigurationFile& MyDB) const {
    return detail::default_Language(MyDB);
}

std::int32_t Admin::get_TranslationIndex(std::int32_t ObjectIndex, const std::string& Language,
                                         const ConfigurationFile& MyDB) const {
    return std::max(LinearView(MyDB).first_TranslationOf(ObjectIndex, Language), 0);
}

std::int32_t Admin::get_TranslationID(const std::string& Parameter, const std::string& Language,
                                      const ConfigurationFile& MyDB) const {
    return std::max(LinearView(MyDB).first_TranslationNamed(Parameter, Language), 0);
}

Flag Admin::IncludeProperty(const std::string& PropertyName) const {
    return detail::include_Property(PropertyName);
}

std::string Admin::get_QJDeclarations() const {
    return "Option Explicit\r\n"
           "Public MyQJ_Language As New QJ_Language.Main, LanguageInUse As String\r\n"
           "Public Sub QJ_Language_InitialSetup(ByVal ConfigurationFileName As String)\r\n"
           "MyQJ_Language.load_LanguageFile ConfigurationFileName\r\n"
           "MyQJ_Language.set_Language MyQJ_Language.get_DefaultLanguage\r\n"
           "End Sub";
}

std::string Admin::get_QJDeclarationsModuleName() const {
    return "QJ_Language_shared";
}

}  // namespace QJ_Language
