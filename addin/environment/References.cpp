/*
 * Decides which type libraries a project may reference and keeps one project's list of them. The
 * only registered library is built once from the translation library's identity.
 * find_RegisteredTypeLibrary accepts it for a matching identifier, the same major number and a
 * minor number no higher than its own. AddFromGuid refuses an identifier the list already holds
 * and copies the registration into a new entry. It tells the project through the added callback
 * and only then lists the entry, so a callback that raises leaves the list as it was.
 */
#include "environment/References.h"

#include <QJ_Language/TypeLibrary.h>

#include "environment/Errors.h"
#include "qj/Ascii.h"

namespace QJ_Language_AddIn {

namespace {

// There is no system registry here: the libraries a project may reference
// are the ones this product installs.
const RegisteredTypeLibrary& translation_Library() {
    // Built on the first call and kept, so the pointer find_RegisteredTypeLibrary hands out stays
    // valid.
    static const RegisteredTypeLibrary library = [] {
        const QJ_Language::TypeLibraryIdentity& id = QJ_Language::kTypeLibrary;
        return RegisteredTypeLibrary{id.guid, id.major, id.minor, id.locale, id.server_file, id.name};
    }();
    return library;
}

}  // namespace

const RegisteredTypeLibrary* find_RegisteredTypeLibrary(std::string_view guid, long major, long minor) {
    const RegisteredTypeLibrary& library = translation_Library();
    // With the library at version 2.1, asking for 2.0 or 2.1 finds it; asking for 2.2 or 3.0 gets
    // nullptr.
    if (same_Guid(guid, library.guid) && major == library.major && minor <= library.minor) return &library;
    return nullptr;
}

bool same_Guid(std::string_view a, std::string_view b) {
    // An empty identifier matches nothing, not even another empty one.
    return !a.empty() && qj::equals_NoCase(a, b);
}

void ReferenceList::append(ListedReference reference) {
    references_.push_back(std::make_unique<ListedReference>(std::move(reference)));
}

Reference& ReferenceList::AddFromGuid(std::string_view guid, long major, long minor) {
    for (const auto& r : references_)
        if (same_Guid(r->guid, guid))
            raise_Error(kErrNameConflict, "References.AddFromGuid: " + owner_ + " refers to " +
                                              std::string(guid) + " already (" + r->path + ")");
    const RegisteredTypeLibrary* library = find_RegisteredTypeLibrary(guid, major, minor);
    if (!library)
        raise_Error(kErrLibraryNotRegistered, "References.AddFromGuid: no type library " + std::string(guid) +
                                                  " version " + std::to_string(major) + "." +
                                                  std::to_string(minor) + " is registered");
    ListedReference added;
    added.guid = library->guid;
    added.major = library->major;
    added.minor = library->minor;
    added.locale = library->locale;
    added.path = library->path;
    added.description = library->description;
    if (added_) added_(added);
    append(std::move(added));
    return *references_.back();
}

}  // namespace QJ_Language_AddIn
