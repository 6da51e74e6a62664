#pragma once
// What qjvbhost and an add-in library agree on. The library exports one C
// function, qjvbhost_CreateAddIn, which creates the add-in's connection
// object; the host reads the object's registration when it registers the
// library, and calls its connection handlers while it runs. Host and
// library are built by the same compiler from the same environment model
// (Model.h), so C++ objects cross the boundary as they are.
#include <qj_dialogs/PersonPort.h>

#include <string>

#include "environment/Model.h"

#if defined(_WIN32)
#define QJ_ADDIN_EXPORT extern "C" __declspec(dllexport)
#else
#define QJ_ADDIN_EXPORT extern "C" __attribute__((visibility("default")))
#endif

namespace qjvbhost {

// Raised whenever this header changes in a way old libraries cannot follow.
inline constexpr int kAddInInterfaceVersion = 2;
inline constexpr const char* kCreateAddInSymbol = "qjvbhost_CreateAddIn";

// When the host connects an add-in (the registry's LoadBehavior).
inline constexpr int kLoadOnDemand = 0;   // when the user loads it in the Add-In Manager
inline constexpr int kLoadAtStartup = 1;  // while the host starts

// Why an add-in is disconnected.
inline constexpr int kRemoveHostShutdown = 0;
inline constexpr int kRemoveUserClosed = 1;

// What the add-in's library registers.
struct AddInRegistration {
    std::string ProgID;
    std::string DisplayName;
    std::string Description;
    int LoadBehavior = kLoadOnDemand;
};

// What the host lends an add-in besides the environment object: its way to
// the person (message boxes in front of the host's window).
using HostServices = qj_dialogs::PersonPort;

// The add-in's connection object. Its handlers never throw.
class AddInInstance {
public:
    virtual ~AddInInstance() = default;
    [[nodiscard]] virtual AddInRegistration registration() const = 0;
    // ConnectMode: 0 after start-up, 1 at start-up, 2 external, 3 command line.
    virtual void OnConnection(QJ_Language_AddIn::VBE& Application, int ConnectMode) = 0;
    virtual void OnDisconnection(int RemoveMode) = 0;
};

// The library's entry point: a new connection object (the caller owns it),
// or nullptr when the library cannot serve this interface version. `services`
// outlives the object.
using CreateAddInFunction = AddInInstance* (*)(int interfaceVersion, HostServices* services);

}  // namespace qjvbhost
