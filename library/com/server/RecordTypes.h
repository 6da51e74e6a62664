#pragma once
// The four record types of the type library, each with the server's own
// description (RecordInfo.h): what a SAFEARRAY of records and a VT_RECORD
// result are created with.
#include <windows.h>

#include <oaidl.h>

#include <memory>

#include "RecordIdentity.h"

namespace QJ_Language::com {

class RecordTypes {
public:
    // Looks the four records up in `typelib`; throws std::runtime_error when
    // one is missing or is no record.
    explicit RecordTypes(ITypeLib* typelib);

    [[nodiscard]] IRecordInfo* configuration_File() const { return configuration_file_.get(); }
    [[nodiscard]] IRecordInfo* indexes() const { return indexes_.get(); }
    [[nodiscard]] IRecordInfo* languages() const { return languages_.get(); }
    [[nodiscard]] IRecordInfo* translations() const { return translations_.get(); }
    // What the conversions create a record's arrays with.
    [[nodiscard]] EntryDescriptions entries() const { return {indexes(), languages(), translations()}; }

private:
    struct Release {
        void operator()(IRecordInfo* info) const { info->Release(); }
    };
    using Ref = std::unique_ptr<IRecordInfo, Release>;
    Ref configuration_file_;
    Ref indexes_;
    Ref languages_;
    Ref translations_;
};

}  // namespace QJ_Language::com
