#pragma once
// The references of a project, shared by every implementation of the model:
// the type libraries registered on this system (what AddFromGuid can find)
// and the one list that keeps a project's references and adds to it.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "environment/Model.h"

namespace QJ_Language_AddIn {

// What the system's registration says of a type library.
struct RegisteredTypeLibrary {
    std::string guid;
    long major = 0;
    long minor = 0;
    long locale = 0;
    std::string path;  // the file that carries it
    std::string description;
};

// The registered library of that identifier whose version has this major
// number and at least this minor one; nullptr when there is none. This
// system registers the translation library's own type library.
const RegisteredTypeLibrary* find_RegisteredTypeLibrary(std::string_view guid, long major, long minor);

// Identifiers are hexadecimal: letter case does not matter.
bool same_Guid(std::string_view a, std::string_view b);

class ListedReference final : public Reference {
public:
    std::string guid;
    long major = 0;
    long minor = 0;
    long locale = 0;
    std::string path;
    std::string description;

    std::string Guid() const override { return guid; }
    long Major() const override { return major; }
    long Minor() const override { return minor; }
    std::string FullPath() const override { return path; }
    std::string Description() const override { return description; }
};

class ReferenceList final : public References {
public:
    // Told of each reference AddFromGuid adds, before it is listed: the
    // project records it (and may raise, which adds nothing).
    using Added = std::function<void(const ListedReference&)>;
    ReferenceList(std::string owner, Added added) : owner_(std::move(owner)), added_(std::move(added)) {}

    // A reference the project already has (read from its file, or built by a test).
    void append(ListedReference reference);

    std::size_t Count() const override { return references_.size(); }
    Reference& AddFromGuid(std::string_view guid, long major, long minor) override;
    std::string_view item_Noun() const override { return "reference"; }
    std::string owner_Name() const override { return owner_; }

private:
    Reference* item(std::size_t index) override {
        return index < references_.size() ? references_[index].get() : nullptr;
    }
    std::string owner_;
    Added added_;
    std::vector<std::unique_ptr<ListedReference>> references_;
};

}  // namespace QJ_Language_AddIn
