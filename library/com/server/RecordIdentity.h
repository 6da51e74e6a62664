#pragma once
// What names a record type of the type library, beneath both the record
// conversions (RecordConvert.h) and the server's own record descriptions
// (RecordTypes.h, RecordInfo.h): the records' identifiers, and the
// descriptions new arrays of the entry records are created with.
#include <windows.h>

#include <oaidl.h>

namespace QJ_Language::com {

// The records' identifiers, fixed by the type library.
extern const GUID kGuid_ConfigurationFile;
extern const GUID kGuid_indexes;
extern const GUID kGuid_Languages;
extern const GUID kGuid_Translations;

// Whether `info` describes the record `guid` (compared by identifier: a
// caller may hold its own record description of the same type).
bool is_Record(IRecordInfo* info, const GUID& guid);

// The descriptions a record's three arrays are created with; borrowed from
// their holder (RecordTypes), which outlives the conversion.
struct EntryDescriptions {
    IRecordInfo* indexes = nullptr;
    IRecordInfo* languages = nullptr;
    IRecordInfo* translations = nullptr;
};

}  // namespace QJ_Language::com
