/*
 * Builds the server's descriptions of the four record types from a type library. Each GUID is
 * looked up as type info and turned into the system's IRecordInfo, which is then wrapped in a
 * RecordInfo of the given kind. The members hold these wrappers and release them when RecordTypes
 * is destroyed.
 */
#include "RecordTypes.h"

#include <new>
#include <stdexcept>
#include <string>

#include "RecordInfo.h"

namespace QJ_Language::com {

namespace {

IRecordInfo* record_Info(ITypeLib* typelib, const GUID& guid, const char* name, RecordKind kind) {
    ITypeInfo* type = nullptr;
    HRESULT hr = typelib ? typelib->GetTypeInfoOfGuid(guid, &type) : E_POINTER;
    if (FAILED(hr)) throw std::runtime_error(std::string("the type library lacks the record ") + name);
    IRecordInfo* info = nullptr;
    hr = GetRecordInfoFromTypeInfo(type, &info);
    // The type info is released before the result is checked, so a failed conversion leaves no
    // reference behind.
    type->Release();
    if (FAILED(hr)) throw std::runtime_error(std::string("the type library's ") + name + " is no record");
    auto* own = new (std::nothrow) RecordInfo(info, kind);
    // Released before the null check, so nothing leaks when the allocation failed and bad_alloc is
    // thrown.
    info->Release();
    if (!own) throw std::bad_alloc();
    return own;
}

}  // namespace

// If a later lookup throws, the members already built are destroyed and release their records.
RecordTypes::RecordTypes(ITypeLib* typelib)
    : configuration_file_(
          record_Info(typelib, kGuid_ConfigurationFile, "ConfigurationFile", RecordKind::ConfigurationFile)),
      indexes_(record_Info(typelib, kGuid_indexes, "indexes", RecordKind::indexes)),
      languages_(record_Info(typelib, kGuid_Languages, "Languages", RecordKind::Languages)),
      translations_(record_Info(typelib, kGuid_Translations, "Translations", RecordKind::Translations)) {}

}  // namespace QJ_Language::com
