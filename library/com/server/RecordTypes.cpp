#include "RecordTypes.h"

#include <new>
#include <stdexcept>
#include <string>

#include "RecordInfo.h"

namespace QJ_Language::com {

const GUID kGuid_ConfigurationFile = {
    0x9E1C68C9, 0x66D0, 0x4269, {0xA6, 0xD2, 0x79, 0xB3, 0xDA, 0xDE, 0x11, 0xB1}};
const GUID kGuid_indexes = {0xE6C09985, 0x2306, 0x44C0, {0xBD, 0x22, 0x6B, 0xD2, 0xF3, 0xF9, 0xDF, 0x55}};
const GUID kGuid_Languages = {0x0D785D04, 0x36E5, 0x48A6, {0x87, 0xC8, 0xD0, 0x26, 0x5C, 0xCD, 0xA9, 0x59}};
const GUID kGuid_Translations = {
    0x4A330160, 0x113F, 0x457D, {0x97, 0x1A, 0x1E, 0x81, 0xBD, 0x5F, 0x3B, 0xB0}};

namespace {

IRecordInfo* record_Info(ITypeLib* typelib, const GUID& guid, const char* name, RecordKind kind) {
    ITypeInfo* type = nullptr;
    HRESULT hr = typelib ? typelib->GetTypeInfoOfGuid(guid, &type) : E_POINTER;
    if (FAILED(hr)) throw std::runtime_error(std::string("the type library lacks the record ") + name);
    IRecordInfo* info = nullptr;
    hr = GetRecordInfoFromTypeInfo(type, &info);
    type->Release();
    if (FAILED(hr)) throw std::runtime_error(std::string("the type library's ") + name + " is no record");
    auto* own = new (std::nothrow) RecordInfo(info, kind);
    info->Release();
    if (!own) throw std::bad_alloc();
    return own;
}

}  // namespace

RecordTypes::RecordTypes(ITypeLib* typelib)
    : configuration_file_(
          record_Info(typelib, kGuid_ConfigurationFile, "ConfigurationFile", RecordKind::ConfigurationFile)),
      indexes_(record_Info(typelib, kGuid_indexes, "indexes", RecordKind::indexes)),
      languages_(record_Info(typelib, kGuid_Languages, "Languages", RecordKind::Languages)),
      translations_(record_Info(typelib, kGuid_Translations, "Translations", RecordKind::Translations)) {}

bool is_Record(IRecordInfo* info, const GUID& guid) {
    GUID g{};
    return info && SUCCEEDED(info->GetGuid(&g)) && IsEqualGUID(g, guid);
}

}  // namespace QJ_Language::com
