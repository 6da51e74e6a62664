#pragma once
// A project over its project file (.vbp) and its components' files.
#include <QJ_Language/Failure.h>

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "environment/Model.h"
#include "environment/References.h"
#include "environment/vb6/ComponentOwner.h"
#include "environment/vb6/ProjectFile.h"
#include "environment/vb6/VbPath.h"
#include "qj/FileIO.h"
#include "qj/PathText.h"

namespace QJ_Language {
class Codepage;
}

namespace QJ_Language_AddIn::vb6 {

class Vb6Component;

class Vb6Project final : public VBProject, public VBComponents, public ComponentOwner {
public:
    // Opens a .vbp; raises kErrLoadingFile when the project file itself cannot be read.
    Vb6Project(::QJ_Language_AddIn::VBE& env, const std::filesystem::path& file,
               std::shared_ptr<const QJ_Language::Codepage> codepage);
    ~Vb6Project() override;
    // Appends to `out` the files that opening `file` reads as source text
    // (the components with a code module, in the project's order), found
    // without reading them; nothing when the project file cannot be read.
    static void list_TextFiles(const std::filesystem::path& file, const QJ_Language::Codepage& codepage,
                               std::vector<std::string>& out);

    std::string Name() const override { return name_; }
    std::string FileName() const override { return qj::text_Of(file_); }
    bool Saved() const override { return saved_; }
    void SaveAs(std::string_view fileName) override;
    ::QJ_Language_AddIn::VBComponents& VBComponents() override { return *this; }
    ::QJ_Language_AddIn::References& References() override { return *references_; }
    ::QJ_Language_AddIn::VBE& VBE() override { return env_; }

    std::size_t Count() const override { return components_.size(); }
    VBComponent* Find(std::string_view name) override;
    VBComponent& Add(ComponentType type) override;
    std::string_view item_Noun() const override { return "component"; }
    std::string owner_Name() const override { return "project '" + name_ + "'"; }

    // --- beyond the IDE's interface
    struct SaveResult {
        std::size_t written = 0;
        std::vector<QJ_Language::Failure> not_written;  // each file, "not rewritten (reason)"
    };
    // Writes the files whose bytes changed (docs/vb6-files.md, "Saving").
    SaveResult save();
    // Lets go of a component the caller is done with (Vb6Component::set_Aside);
    // its changed bytes wait in the next save's batch.
    void set_Aside(Vb6Component& c);
    // Adds every file of the project to `batch`, at the place under `copy`
    // that it has under `root`; raises kErrPathAccess for a file outside
    // `root`. Returns the number of files added.
    std::size_t copy_Into(qj::AtomicWriteBatch& batch, const std::filesystem::path& root,
                          const std::filesystem::path& copy);
    // Every file of the project on disk: the project file, its component
    // files and their side files.
    [[nodiscard]] std::vector<std::filesystem::path> files();
    // Problems found so far; those of a designer are found when it is parsed.
    [[nodiscard]] const std::vector<std::string>& warnings() const { return warnings_; }
    void warn(std::string message) override { warnings_.push_back(std::move(message)); }
    void load_Designers();
    [[nodiscard]] const QJ_Language::Codepage& codepage() const override { return *codepage_; }
    [[nodiscard]] Vb6Component& component(std::size_t i) { return *components_.at(i); }
    void changed() override {
        saved_ = false;
        env_.tell_Changed(*this);
    }
    // --- ComponentOwner
    ::QJ_Language_AddIn::VBProject& owner_Project() override { return *this; }
    std::optional<std::filesystem::path> resolve(const std::filesystem::path& base,
                                                 std::string_view written) override {
        return paths_.resolve(base, written);
    }
    void renamed(Vb6Component& c, const std::string& old, const std::string& bytes) override;

private:
    // The side files of a component with a designer, each once in `sides`.
    void add_SideFiles(Vb6Component& c, std::vector<std::filesystem::path>& sides);
    VBComponent* item(std::size_t index) override;
    void load_Component(std::size_t member);
    void load_References();
    std::filesystem::path new_ModulePath(const std::string& name);
    void place_NewModules();

    ::QJ_Language_AddIn::VBE& env_;
    std::filesystem::path file_;
    std::filesystem::path folder_;
    std::shared_ptr<const QJ_Language::Codepage> codepage_;
    ProjectFile vbp_;
    std::string vbp_bytes_;  // what the project file holds on disk
    std::string name_;
    bool saved_ = true;
    std::vector<std::unique_ptr<Vb6Component>> components_;
    std::unique_ptr<ReferenceList> references_;  // the Reference= lines
    // The next save's batch, begun by set_Aside (its temporaries are removed
    // when the project closes unsaved).
    std::unique_ptr<qj::AtomicWriteBatch> pending_;
    std::unordered_map<std::string, Vb6Component*> by_name_;  // name_Key -> first of that name
    std::vector<std::string> warnings_;
    PathResolver paths_;
};

}  // namespace QJ_Language_AddIn::vb6
