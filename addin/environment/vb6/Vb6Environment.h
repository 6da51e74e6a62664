#pragma once
// The environment's object model over real VB6 project files on disk: the
// implementation behind FileEnvironment.h (see there for what opening does).
// Its parts: Vb6Project (a .vbp), Vb6Component (a component's file),
// Vb6CodeModule (its code lines), Vb6Designer.h (its designer).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "environment/Errors.h"
#include "environment/FileEnvironment.h"
#include "environment/StandardCommandBars.h"
#include "environment/vb6/Vb6Component.h"
#include "environment/vb6/Vb6Project.h"

namespace QJ_Language_AddIn::vb6 {

class Vb6Environment final : public FileEnvironment, public VBProjects {
public:
    // A .vbp or a .vbg (by its first line, else by extension). Raises
    // kErrLoadingFile when the file cannot be read.
    static std::unique_ptr<Vb6Environment> open(
        const std::string& file, std::shared_ptr<const QJ_Language::Codepage> codepage = nullptr);
    // FileEnvironment::text_Files.
    static std::vector<std::string> text_Files(const std::string& file,
                                               std::shared_ptr<const QJ_Language::Codepage> codepage);
    Vb6Environment();
    ~Vb6Environment() override;

    VBProject* ActiveVBProject() override { return active_; }
    ::QJ_Language_AddIn::VBProjects& VBProjects() override { return *this; }
    ::QJ_Language_AddIn::CommandBars& CommandBars() override { return bars_; }
    ::QJ_Language_AddIn::Events& Events() override { return bars_; }

    std::size_t Count() const override { return projects_.size(); }
    VBProject* Find(std::string_view name) override;
    std::string_view item_Noun() const override { return "project"; }

    // FileEnvironment
    void load_Designers() override;
    std::vector<std::string> files() override;
    std::vector<std::string> group_Warnings() const override { return warnings_; }
    std::vector<std::string> warnings() const override;
    // The same, for callers written against the earlier interface.
    ComponentFile component_File(VBComponent& component) override;
    std::vector<SavedProject> save() override;
    void set_Aside(VBComponent& component) override;
    std::vector<SavedProject> save_Copy(const std::string& folder) override;

    [[nodiscard]] Vb6Project& project(std::size_t i) { return *projects_.at(i); }
    StandardCommandBars& command_Bars() { return bars_; }

private:
    // The component of this environment behind `component`; raises otherwise.
    Vb6Component& own_Component(VBComponent& component);
    VBProject* item(std::size_t index) override {
        return index < projects_.size() ? projects_[index].get() : nullptr;
    }
    void open_Group(const std::filesystem::path& path, std::string_view bytes,
                    const std::shared_ptr<const QJ_Language::Codepage>& codepage);

    StandardCommandBars bars_;
    std::vector<std::unique_ptr<Vb6Project>> projects_;
    Vb6Project* active_ = nullptr;
    std::vector<std::string> warnings_;
    std::filesystem::path file_;  // the file opened: a .vbp, or the .vbg
    std::string group_bytes_;     // the .vbg as read (empty for a single project)
};

}  // namespace QJ_Language_AddIn::vb6
