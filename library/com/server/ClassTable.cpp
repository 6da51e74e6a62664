/*
 * Holds the fixed table of the server's four classes (CLSID, ProgID, description, creator) and
 * searches it by CLSID.
 */
#include "ClassTable.h"

#include "QJ_Language_h.h"

namespace QJ_Language::com {

namespace {
const ClassEntry kClasses[] = {
    {&CLSID_Main, L"QJ_Language.Main", L"QJ_Language Main", create_Main},
    {&CLSID_Admin, L"QJ_Language.Admin", L"QJ_Language Admin", create_Admin},
    {&CLSID_Ini, L"QJ_Language.Ini", L"QJ_Language Ini", create_Ini},
    {&CLSID_Types, L"QJ_Language.Types", L"QJ_Language Types", create_Types},
};
}  // namespace

std::span<const ClassEntry> server_Classes() {
    return kClasses;
}

const ClassEntry* find_Class(REFCLSID clsid) {
    // Linear search: the first matching row wins, and a CLSID not in the table gives nullptr.
    for (const ClassEntry& entry : kClasses)
        if (IsEqualCLSID(*entry.clsid, clsid)) return &entry;
    return nullptr;
}

}  // namespace QJ_Language::com
