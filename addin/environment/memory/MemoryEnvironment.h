#pragma once
// An environment held in memory, for tests: a project with its components,
// code and controls is built in a few lines.
//
//   MemoryEnvironment env;
//   auto& prj = env.add_Project("Project1", "/p/Project1.vbp");
//   auto& frm = prj.add_Component("Form1", ComponentType::VBForm)
//                   .with_Property("Caption", "Main")
//                   .with_Code({"Option Explicit", "Private Sub Form_Load()", "End Sub"});
//   frm.add_Control("Command1").with_Property("Caption", "OK");
//   frm.add_Control("Label1", 2, "VB.Label").with_IndexedProperty("List", {"Red", "Green"});
//
// Builder calls do not touch the saved state; changes through the model's
// interface (code edits, renames, Add) turn it False. SaveAs records the
// call, takes the file name and makes the project saved (or raises what
// fail_SaveAs set).
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "environment/Model.h"
#include "environment/References.h"
#include "environment/StandardCommandBars.h"

namespace QJ_Language_AddIn {

class MemoryEnvironment;
class MemoryProject;
class MemoryComponent;

// A property list with name lookup; shared by components and controls.
class MemoryProperties final : public Properties {
public:
    explicit MemoryProperties(std::string owner) : owner_(std::move(owner)) {}
    // Adds the property, or replaces the value of the one of that name.
    void set(std::string_view name, PropertyValue value);
    void set_Indexed(std::string_view name, std::vector<PropertyValue> values);
    // An object-valued property (a block such as Font); its members are
    // filled through the list returned.
    MemoryProperties& set_Object(std::string_view name, std::string type_name = "Object");
    void rename_Owner(std::string owner) { owner_ = std::move(owner); }

    std::size_t Count() const override { return items_.size(); }
    Property* Find(std::string_view name) override;
    std::string_view item_Noun() const override { return "property"; }
    std::string owner_Name() const override { return owner_; }

private:
    Property* item(std::size_t index) override {
        return index < items_.size() ? items_[index].get() : nullptr;
    }
    Property& slot(std::string_view name);
    std::string owner_;  // for error descriptions
    std::vector<std::unique_ptr<Property>> items_;
    std::unordered_map<std::string, std::size_t> by_name_;
};

class MemoryControl final : public VBControl {
public:
    // `component` names the designer the control belongs to (for error texts).
    MemoryControl(std::string name, int index, std::string className, const std::string& component);
    MemoryControl& with_Property(std::string_view name, PropertyValue value);
    MemoryControl& with_IndexedProperty(std::string_view name, std::vector<PropertyValue> values);
    MemoryProperties& with_ObjectProperty(std::string_view name, std::string type_name = "Object") {
        return properties_.set_Object(name, std::move(type_name));
    }

    ::QJ_Language_AddIn::Properties& Properties() override { return properties_; }
    std::string ClassName() const override { return class_name_; }
    VBControl* Container() override { return container_; }
    // Places the control inside `container` (a frame, a picture box).
    MemoryControl& inside(MemoryControl& container) {
        container_ = &container;
        return *this;
    }
    [[nodiscard]] const std::string& name() const { return name_; }

private:
    std::string name_;
    std::string class_name_;
    MemoryControl* container_ = nullptr;
    MemoryProperties properties_;
};

class MemoryCodeModule final : public CodeModule {
public:
    explicit MemoryCodeModule(MemoryComponent& parent) : parent_(parent) {}
    long CountOfLines() const override { return static_cast<long>(lines_.size()); }
    std::string Lines(long start, long count) const override;
    void ReplaceLine(long line, std::string_view text) override;
    void InsertLines(long line, std::string_view text) override;
    void DeleteLines(long start, long count) override;
    void AddFromString(std::string_view text) override;
    ::QJ_Language_AddIn::VBE& VBE() override;
    VBComponent& Parent() override;

    // The lines as they are now, for assertions.
    [[nodiscard]] const std::vector<std::string>& lines() const { return lines_; }
    void set_Lines(std::vector<std::string> lines) { lines_ = std::move(lines); }

private:
    void changed();
    MemoryComponent& parent_;
    std::vector<std::string> lines_;
};

class MemoryComponent final : public VBComponent, public Designer, public VBControls {
public:
    MemoryComponent(MemoryProject& project, std::string name, ComponentType type);

    MemoryComponent& with_Property(std::string_view name, PropertyValue value);
    MemoryComponent& with_IndexedProperty(std::string_view name, std::vector<PropertyValue> values);
    MemoryProperties& with_ObjectProperty(std::string_view name, std::string type_name = "Object") {
        return properties_.set_Object(name, std::move(type_name));
    }
    MemoryComponent& with_Code(std::vector<std::string> lines);
    // Split as AddFromString does.
    MemoryComponent& with_Code(std::string_view text);
    // A control with the properties Name and Index (-1: not in an array);
    // only on components with a designer (std::logic_error otherwise).
    MemoryControl& add_Control(std::string name, int index = -1, std::string className = "VB.CommandButton");
    // The code module for assertions (std::logic_error without one).
    MemoryCodeModule& code();

    // VBComponent
    std::string Name() const override { return name_; }
    void set_Name(std::string_view name) override;
    ComponentType Type() const override { return type_; }
    ::QJ_Language_AddIn::Properties& Properties() override { return properties_; }
    ::QJ_Language_AddIn::CodeModule& CodeModule() override;
    ::QJ_Language_AddIn::Designer* Designer() override;
    VBProject& Project() override;
    // In memory there is no file, and every edit is kept.
    std::string FileNames(short index) override;
    std::optional<std::string> unwritable_Reason() override { return std::nullopt; }

    // Designer
    ::QJ_Language_AddIn::VBControls& VBControls() override { return *this; }

    // VBControls
    std::size_t Count() const override { return controls_.size(); }
    VBControl* Find(std::string_view name) override;
    std::string_view item_Noun() const override { return "control"; }
    std::string owner_Name() const override { return "component '" + name_ + "'"; }

    MemoryProject& project() { return project_; }
    // Takes the name the project's rename checked.
    void assign_Name(std::string name);

private:
    VBControl* item(std::size_t index) override {
        return index < controls_.size() ? controls_[index].get() : nullptr;
    }
    MemoryProject& project_;
    std::string name_;
    ComponentType type_;
    MemoryProperties properties_;
    std::unique_ptr<MemoryCodeModule> code_;
    std::vector<std::unique_ptr<MemoryControl>> controls_;
    std::unordered_map<std::string, std::size_t> control_by_name_;  // first of a name
};

class MemoryProject final : public VBProject, public VBComponents {
public:
    MemoryProject(MemoryEnvironment& env, std::string name, std::string fileName);

    MemoryComponent& add_Component(std::string name, ComponentType type);
    void set_Saved(bool saved);
    // Makes every later SaveAs raise an error with that description
    // (nullopt: SaveAs works again).
    void fail_SaveAs(std::optional<std::string> description) { save_failure_ = std::move(description); }
    // The file names SaveAs was called with, in order.
    [[nodiscard]] const std::vector<std::string>& saves() const { return saves_; }
    MemoryComponent& component(std::string_view name);
    // The project's references, to give it some (append) before a test.
    ReferenceList& references() { return references_; }

    // VBProject
    std::string Name() const override { return name_; }
    std::string FileName() const override { return file_name_; }
    bool Saved() const override { return saved_; }
    void SaveAs(std::string_view fileName) override;
    ::QJ_Language_AddIn::VBComponents& VBComponents() override { return *this; }
    ::QJ_Language_AddIn::References& References() override { return references_; }
    ::QJ_Language_AddIn::VBE& VBE() override;

    // VBComponents
    std::size_t Count() const override { return components_.size(); }
    VBComponent* Find(std::string_view name) override;
    VBComponent& Add(ComponentType type) override;
    std::string_view item_Noun() const override { return "component"; }
    std::string owner_Name() const override { return "project '" + name_ + "'"; }

    // A change through the model's interface.
    void changed() { set_Saved(false); }
    // Component.Name = name: checks it and renames the component.
    void rename(MemoryComponent& component, std::string_view name);

private:
    VBComponent* item(std::size_t index) override {
        return index < components_.size() ? components_[index].get() : nullptr;
    }
    MemoryComponent& append(std::string name, ComponentType type);

    MemoryEnvironment& env_;
    std::string name_;
    std::string file_name_;
    bool saved_ = true;
    std::optional<std::string> save_failure_;
    std::vector<std::string> saves_;
    std::vector<std::unique_ptr<MemoryComponent>> components_;
    std::unordered_map<std::string, MemoryComponent*> by_name_;
    ReferenceList references_;
};

class MemoryEnvironment final : public VBE, public VBProjects {
public:
    MemoryEnvironment();
    // The first project added becomes the active one.
    MemoryProject& add_Project(std::string name, std::string fileName = {});
    void set_ActiveProject(MemoryProject* project) { active_ = project; }
    // The command bars, to remove the Add-Ins bar or click entries.
    StandardCommandBars& command_Bars() { return bars_; }

    // VBE
    VBProject* ActiveVBProject() override { return active_; }
    ::QJ_Language_AddIn::VBProjects& VBProjects() override { return *this; }
    ::QJ_Language_AddIn::CommandBars& CommandBars() override { return bars_; }
    ::QJ_Language_AddIn::Events& Events() override { return bars_; }

    // VBProjects
    std::size_t Count() const override { return projects_.size(); }
    VBProject* Find(std::string_view name) override;
    std::string_view item_Noun() const override { return "project"; }

private:
    VBProject* item(std::size_t index) override {
        return index < projects_.size() ? projects_[index].get() : nullptr;
    }
    StandardCommandBars bars_;
    std::vector<std::unique_ptr<MemoryProject>> projects_;
    MemoryProject* active_ = nullptr;
};

}  // namespace QJ_Language_AddIn
