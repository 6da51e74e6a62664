/*
 * Loads an add-in's shared library, creates its connection object through the library's exported
 * entry point, and records a library in the host's registry. register_AddIn resolves the path and
 * builds a short-lived instance with create_AddIn. It then reads that instance's registration
 * through call_AddIn and writes the entry. create_AddIn checks that the file is readable, loads
 * it, resolves kCreateAddInSymbol and calls it inside call_AddIn, so whatever the add-in throws
 * reaches the caller as a std::exception.
 */
#include "AddInLibrary.h"

#include <QJ_Language/Error.h>
#include <qj/FileIO.h>

#include <QFileInfo>
#include <QLibrary>

namespace qjvbhost {

// A std::exception is rethrown unchanged so its type and message reach the caller; only other
// thrown values are turned into kErrInvalidCall naming the library.
void call_AddIn(const std::string& library, const std::function<void()>& call) {
    try {
        call();
    } catch (const std::exception&) {
        throw;
    } catch (...) {
        throw QJ_Language::Error(QJ_Language::kErrInvalidCall,
                                 "the add-in " + library + " failed with an error of unknown type");
    }
}

std::unique_ptr<AddInInstance> create_AddIn(const std::string& library, HostServices& services) {
    // The loader is given the file itself: asked for a file that is not
    // there it would try other names (libNAME.so) and report the last one,
    // and opening a pipe would hang.
    if (const qj::Status readable = qj::check_Readable(library); !readable)
        throw QJ_Language::Error(QJ_Language::kErrFileNotFound,
                                 "Cannot load the add-in library " + readable.error().describe());
    // A relative name is the file in the current folder, not one of the loader's search path.
    QLibrary lib(QFileInfo(QString::fromStdString(library)).absoluteFilePath());
    // QLibrary's destructor does not unload the library, so the code the returned instance runs
    // stays mapped after lib goes out of scope.
    if (!lib.load())
        throw QJ_Language::Error(QJ_Language::kErrFileNotFound, "Cannot load the add-in library " + library +
                                                                    ": " + lib.errorString().toStdString());
    auto create = reinterpret_cast<CreateAddInFunction>(lib.resolve(kCreateAddInSymbol));
    if (!create)
        throw QJ_Language::Error(
            QJ_Language::kErrInvalidCall,
            library + " is not an add-in library (it has no " + kCreateAddInSymbol + ")");
    std::unique_ptr<AddInInstance> instance;
    // The interface version goes to the library's own factory; a null result is reported below as
    // a library that made no add-in for this version.
    call_AddIn(library, [&] { instance.reset(create(kAddInInterfaceVersion, &services)); });
    if (!instance)
        throw QJ_Language::Error(QJ_Language::kErrInvalidCall,
                                 library + " did not create its add-in (interface version " +
                                     std::to_string(kAddInInterfaceVersion) + " expected)");
    return instance;
}

RegisteredAddIn register_AddIn(AddInRegistry& registry, const std::string& library, HostServices& services) {
    const QFileInfo info(QString::fromStdString(library));
    // canonicalFilePath is empty for a file that does not exist; the absolute path then stands in,
    // so create_AddIn reports the missing file under that name.
    const std::string path =
        (info.canonicalFilePath().isEmpty() ? info.absoluteFilePath() : info.canonicalFilePath())
            .toStdString();
    // The instance exists only to read its registration; it is destroyed on return without
    // OnConnection being called.
    const std::unique_ptr<AddInInstance> instance = create_AddIn(path, services);
    AddInRegistration r;
    call_AddIn(path, [&] { r = instance->registration(); });
    if (r.ProgID.empty())
        throw QJ_Language::Error(QJ_Language::kErrInvalidCall, path + " registers no ProgID");
    RegisteredAddIn entry{r.ProgID, r.DisplayName, r.Description, r.LoadBehavior, path, false};
    // Example: a ProgID already stored with LoadBehavior=1 and Loaded=true keeps both, while its
    // display name, description and library path come from this library.
    if (auto old = registry.find(r.ProgID)) {
        entry.LoadBehavior = old->LoadBehavior;
        entry.Loaded = old->Loaded;
    }
    registry.write(entry);
    return entry;
}

}  // namespace qjvbhost
