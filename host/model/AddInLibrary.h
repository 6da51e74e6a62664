#pragma once
// Loading an add-in's shared library and creating its connection object, and
// registering a library in the host's registry (what the library's own
// registration data say, with its absolute path).
#include <functional>
#include <memory>
#include <string>

#include "AddInRegistry.h"
#include "HostAddIn.h"

namespace qjvbhost {

// The library's connection object. Raises QJ_Language::Error 53 when the
// library cannot be loaded, 5 when it is no add-in of this host (no entry
// point, another interface version). Libraries stay loaded for the rest of
// the process: objects of theirs (Qt's type data, exit handlers) may outlive
// the add-in's connection.
[[nodiscard]] std::unique_ptr<AddInInstance> create_AddIn(const std::string& library, HostServices& services);

// Runs `call`, a call into the code of the add-in `library`. What it throws
// that is not a std::exception comes back as QJ_Language::Error 5 naming the
// library, so that no add-in can end the host.
void call_AddIn(const std::string& library, const std::function<void()>& call);

// Registers the library under the ProgID its registration names: display
// name, description and library path are written afresh; a load behaviour
// the user already chose is kept. Returns the entry written; raises as
// create_AddIn does, and when the registry cannot be written.
RegisteredAddIn register_AddIn(AddInRegistry& registry, const std::string& library, HostServices& services);

}  // namespace qjvbhost
