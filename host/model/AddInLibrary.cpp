#include "AddInLibrary.h"

#include <QJ_Language/Error.h>

#include <QFileInfo>
#include <QLibrary>

namespace qjvbhost {

std::unique_ptr<AddInInstance> create_AddIn(const std::string& library, HostServices& services) {
    QLibrary lib(QString::fromStdString(library));
    if (!lib.load())
        throw QJ_Language::Error(QJ_Language::kErrFileNotFound, "Cannot load the add-in library " + library +
                                                                    ": " + lib.errorString().toStdString());
    auto create = reinterpret_cast<CreateAddInFunction>(lib.resolve(kCreateAddInSymbol));
    if (!create)
        throw QJ_Language::Error(
            QJ_Language::kErrInvalidCall,
            library + " is not an add-in library (it has no " + kCreateAddInSymbol + ")");
    std::unique_ptr<AddInInstance> instance(create(kAddInInterfaceVersion, &services));
    if (!instance)
        throw QJ_Language::Error(QJ_Language::kErrInvalidCall,
                                 library + " did not create its add-in (interface version " +
                                     std::to_string(kAddInInterfaceVersion) + " expected)");
    return instance;
}

RegisteredAddIn register_AddIn(AddInRegistry& registry, const std::string& library, HostServices& services) {
    const QFileInfo info(QString::fromStdString(library));
    const std::string path =
        (info.canonicalFilePath().isEmpty() ? info.absoluteFilePath() : info.canonicalFilePath())
            .toStdString();
    const AddInRegistration r = create_AddIn(path, services)->registration();
    if (r.ProgID.empty())
        throw QJ_Language::Error(QJ_Language::kErrInvalidCall, path + " registers no ProgID");
    RegisteredAddIn entry{r.ProgID, r.DisplayName, r.Description, r.LoadBehavior, path, false};
    if (auto old = registry.find(r.ProgID)) {
        entry.LoadBehavior = old->LoadBehavior;
        entry.Loaded = old->Loaded;
    }
    registry.write(entry);
    return entry;
}

}  // namespace qjvbhost
