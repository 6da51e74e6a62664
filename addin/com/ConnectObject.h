#pragma once
// The add-in's COM class Connect: what the IDE creates by the ProgID
// TKLanguagesSupport.Connect and drives through IDTExtensibility2. A thin
// shell over the engine's Connect: the IDE's environment object becomes the
// model over IDispatch (environment/ide), the per-user setting goes where the
// runtime's SaveSetting keeps it, and messages are the system's boxes. No
// exception and no failure of ours crosses into the IDE.
#include <windows.h>

#include <ClassEntry.h>

#include "engine/AddInWindow.h"

namespace QJ_Language_AddIn {

inline constexpr const wchar_t* kProgID = L"TKLanguagesSupport.Connect";

// The class as DllGetClassObject and registration know it.
const QJ_Language::com::ClassEntry& connect_Class();
// Makes a Connect object answering `iid`.
HRESULT create_Connect(REFIID iid, void** out);

}  // namespace QJ_Language_AddIn
