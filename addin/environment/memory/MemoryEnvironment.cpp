/*
 * An in-memory model of the IDE objects: an environment owns projects, each project owns
 * components, and a component owns an optional code module, named properties and designer
 * controls. Each collection pairs an owning vector of unique_ptr with a map keyed by name_Key, so
 * references stay valid as the vectors grow. Line edits, renames, reference changes and Add call
 * the project's changed(), and set_Saved reports to the environment through tell_Changed. Builder
 * methods such as with_*, add_* and component throw std::logic_error on misuse, while the model's
 * interface methods report failures through raise_Error.
 */
#include "environment/memory/MemoryEnvironment.h"

#include <stdexcept>

#include "environment/CodeLines.h"
#include "environment/Errors.h"
#include "environment/Names.h"

namespace QJ_Language_AddIn {
namespace {

// Holds either one plain value or a list of indexed elements; set and set_Indexed each clear the
// other form. Reading the form that is not held raises, naming the property and its owner.
class MemoryProperty final : public Property {
public:
    MemoryProperty(std::string owner, std::string name) : owner_(std::move(owner)), name_(std::move(name)) {}
    std::string Name() const override { return name_; }
    PropertyValue Value() const override {
        if (indexed_) raise_PropertyHasElements(name_, owner_);
        return value_;
    }
    // An indexed property reports one index dimension; a plain one reports none.
    int NumIndices() const override { return indexed_ ? 1 : 0; }
    PropertyValue IndexedValue(int index) const override {
        if (!indexed_) raise_PropertyHasNoElements(name_, owner_);
        // For example, with 3 elements, index 2 returns the last one, while index 3 or -1 raises
        // ElementPastEnd with size 3.
        if (index < 0 || static_cast<std::size_t>(index) >= elements_.size())
            raise_ElementPastEnd(name_, owner_, index, elements_.size());
        return elements_[static_cast<std::size_t>(index)];
    }
    // Null until set_Object creates a nested property set.
    Properties* Members() override { return members_.get(); }

    void set(PropertyValue value) {
        indexed_ = false;
        elements_.clear();
        value_ = std::move(value);
    }
    void set_Indexed(std::vector<PropertyValue> values) {
        indexed_ = true;
        value_ = {};
        elements_ = std::move(values);
    }
    MemoryProperties& set_Object(std::string type_name) {
        set(PropertyValue::Object(std::move(type_name)));
        // Each call replaces any earlier nested members with a fresh, empty set, which the caller
        // then fills through the returned reference.
        members_ = std::make_unique<MemoryProperties>("property '" + name_ + "' of " + owner_);
        return *members_;
    }

private:
    std::string owner_;
    std::string name_;
    bool indexed_ = false;
    PropertyValue value_;
    std::vector<PropertyValue> elements_;
    std::unique_ptr<MemoryProperties> members_;
};

}  // namespace

// ---- MemoryProperties -------------------------------------------------------

Property& MemoryProperties::slot(std::string_view name) {
    // Returns the existing property for the name's key, or appends a new one. A new property keeps
    // the name as it was first given, and the map stores its vector index.
    auto key = name_Key(name);
    if (auto it = by_name_.find(key); it != by_name_.end()) return *items_[it->second];
    items_.push_back(std::make_unique<MemoryProperty>(owner_, std::string(name)));
    by_name_.emplace(std::move(key), items_.size() - 1);
    return *items_.back();
}

void MemoryProperties::set(std::string_view name, PropertyValue value) {
    // The static_cast holds because slot only ever creates MemoryProperty objects.
    static_cast<MemoryProperty&>(slot(name)).set(std::move(value));
}

void MemoryProperties::set_Indexed(std::string_view name, std::vector<PropertyValue> values) {
    static_cast<MemoryProperty&>(slot(name)).set_Indexed(std::move(values));
}

MemoryProperties& MemoryProperties::set_Object(std::string_view name, std::string type_name) {
    return static_cast<MemoryProperty&>(slot(name)).set_Object(std::move(type_name));
}

Property* MemoryProperties::Find(std::string_view name) {
    // Unlike slot, Find never creates a property; an unknown name gives null.
    auto it = by_name_.find(name_Key(name));
    return it == by_name_.end() ? nullptr : items_[it->second].get();
}

// ---- MemoryControl ------------------------------------------------------------

MemoryControl::MemoryControl(std::string name, int index, std::string className, const std::string& component)
    : name_(std::move(name)),
      class_name_(std::move(className)),
      properties_("control '" + name_ + (index >= 0 ? "(" + std::to_string(index) + ")" : std::string()) +
                  "' of component '" + component + "'") {
    // Name and Index are set first. The owner text shows "(index)" only when index is 0 or more,
    // e.g. "cmd", 2 on component "Form1" gives "control 'cmd(2)' of component 'Form1'".
    properties_.set("Name", PropertyValue(name_));
    properties_.set("Index", PropertyValue(index));
}

MemoryControl& MemoryControl::with_Property(std::string_view name, PropertyValue value) {
    properties_.set(name, std::move(value));
    return *this;
}

MemoryControl& MemoryControl::with_IndexedProperty(std::string_view name, std::vector<PropertyValue> values) {
    properties_.set_Indexed(name, std::move(values));
    return *this;
}

// ---- MemoryCodeModule ---------------------------------------------------------

std::string MemoryCodeModule::Lines(long start, long count) const {
    // Lines are joined with CRLF and no trailing break. For example, Lines(2, 2) over a, b, c
    // returns "b\r\nc".
    check_LinesRange("Lines", start, count, CountOfLines());
    std::string text;
    for (long i = 0; i < count; ++i) {
        if (i) text += "\r\n";
        text += lines_[static_cast<std::size_t>(start - 1 + i)];
    }
    return text;
}

void MemoryCodeModule::ReplaceLine(long line, std::string_view text) {
    check_ReplaceLine(line, CountOfLines());
    auto pieces = split_CodeLines(text);
    const auto at = static_cast<std::size_t>(line - 1);
    lines_[at] = std::move(pieces[0]);
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at + 1),
                  std::make_move_iterator(pieces.begin() + 1), std::make_move_iterator(pieces.end()));
    changed();
}

void MemoryCodeModule::InsertLines(long line, std::string_view text) {
    check_InsertLines(line, CountOfLines());
    auto pieces = split_CodeLines(text);
    // The new pieces go before the given line, which moves down by the number of pieces.
    lines_.insert(lines_.begin() + (line - 1), std::make_move_iterator(pieces.begin()),
                  std::make_move_iterator(pieces.end()));
    changed();
}

void MemoryCodeModule::DeleteLines(long start, long count) {
    check_LinesRange("DeleteLines", start, count, CountOfLines());
    // An empty delete passes the range check but does not call changed().
    if (count == 0) return;
    lines_.erase(lines_.begin() + (start - 1), lines_.begin() + (start - 1 + count));
    changed();
}

void MemoryCodeModule::AddFromString(std::string_view text) {
    // Empty text adds nothing and does not call changed(). Otherwise addFromString_Index picks the
    // insertion point from the current lines.
    auto pieces = split_CodeText(text);
    if (pieces.empty()) return;
    const std::size_t at =
        addFromString_Index(lines_.size(), [this](std::size_t i) { return std::string_view(lines_[i]); });
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), std::make_move_iterator(pieces.begin()),
                  std::make_move_iterator(pieces.end()));
    changed();
}

VBE& MemoryCodeModule::VBE() {
    return parent_.project().VBE();
}
VBComponent& MemoryCodeModule::Parent() {
    return parent_;
}
// Every line edit calls the owning project's changed().
void MemoryCodeModule::changed() {
    parent_.project().changed();
}

// ---- MemoryComponent ----------------------------------------------------------

MemoryComponent::MemoryComponent(MemoryProject& project, std::string name, ComponentType type)
    : project_(project), name_(std::move(name)), type_(type), properties_("component '" + name_ + "'") {
    // Types without a code module leave code_ null. code() then throws logic_error, and CodeModule
    // raises kErrObjectNotSet.
    if (has_CodeModuleType(type)) code_ = std::make_unique<MemoryCodeModule>(*this);
}

MemoryComponent& MemoryComponent::with_Property(std::string_view name, PropertyValue value) {
    properties_.set(name, std::move(value));
    return *this;
}

MemoryComponent& MemoryComponent::with_IndexedProperty(std::string_view name,
                                                       std::vector<PropertyValue> values) {
    properties_.set_Indexed(name, std::move(values));
    return *this;
}

MemoryComponent& MemoryComponent::with_Code(std::vector<std::string> lines) {
    // Goes through code(), so it throws for component types that have no code module.
    code().set_Lines(std::move(lines));
    return *this;
}

MemoryComponent& MemoryComponent::with_Code(std::string_view text) {
    return with_Code(split_CodeText(text));
}

MemoryControl& MemoryComponent::add_Control(std::string name, int index, std::string className) {
    // Controls can be added only to types with a designer; any other type is a setup mistake and
    // throws.
    if (!has_DesignerType(type_))
        throw std::logic_error("add_Control: component '" + name_ + "' has no designer for its type");
    controls_.push_back(std::make_unique<MemoryControl>(std::move(name), index, std::move(className), name_));
    control_by_name_.emplace(name_Key(controls_.back()->name()), controls_.size() - 1);
    return *controls_.back();
}

MemoryCodeModule& MemoryComponent::code() {
    if (!code_) throw std::logic_error("component '" + name_ + "' has no code module for its type");
    return *code_;
}

void MemoryComponent::set_Name(std::string_view name) {
    // Renaming goes through the project, which validates the name, checks for conflicts and keeps
    // its name map in step.
    project_.rename(*this, name);
}

void MemoryComponent::assign_Name(std::string name) {
    name_ = std::move(name);
    // Unchecked; only the project's rename calls it, after removing the old key and before adding
    // the new one. The property owner text is updated to the new name.
    properties_.rename_Owner("component '" + name_ + "'");
}

CodeModule& MemoryComponent::CodeModule() {
    if (!code_)
        raise_Error(kErrObjectNotSet, "component '" + name_ + "' (type " +
                                          std::to_string(type_Number(type_)) + ") has no code module");
    return *code_;
}

Designer* MemoryComponent::Designer() {
    // The component itself serves as the designer for types that have one.
    return has_DesignerType(type_) ? this : nullptr;
}

VBProject& MemoryComponent::Project() {
    return project_;
}

std::string MemoryComponent::FileNames(short index) {
    // Only index 1 is accepted. It returns an empty string because in-memory components have no
    // file.
    if (index != 1) raise_Error(QJ_Language::kErrSubscript, "FileNames: index out of range");
    return {};
}

VBControl* MemoryComponent::Find(std::string_view name) {
    auto it = control_by_name_.find(name_Key(name));
    return it == control_by_name_.end() ? nullptr : controls_[it->second].get();
}

// ---- MemoryProject --------------------------------------------------------------

MemoryProject::MemoryProject(MemoryEnvironment& env, std::string name, std::string fileName)
    : env_(env),
      name_(std::move(name)),
      file_name_(std::move(fileName)),
      references_(owner_Name(), [this](const ListedReference&) { changed(); }) {}

MemoryComponent& MemoryProject::append(std::string name, ComponentType type) {
    components_.push_back(std::make_unique<MemoryComponent>(*this, std::move(name), type));
    auto& c = *components_.back();
    // append neither checks for duplicates nor calls changed(). add_Component rejects duplicates
    // first, and Add picks a free name and then calls changed().
    by_name_.emplace(name_Key(c.Name()), &c);
    return c;
}

MemoryComponent& MemoryProject::add_Component(std::string name, ComponentType type) {
    if (by_name_.count(name_Key(name)))
        throw std::logic_error("add_Component: project '" + name_ + "' already has a component '" + name +
                               "'");
    return append(std::move(name), type);
}

MemoryComponent& MemoryProject::component(std::string_view name) {
    auto it = by_name_.find(name_Key(name));
    if (it == by_name_.end()) throw std::logic_error("component: no component '" + std::string(name) + "'");
    return *it->second;
}

void MemoryProject::rename(MemoryComponent& component, std::string_view name) {
    if (!is_ValidName(name))
        raise_Error(kErrInvalidName, "'" + std::string(name) + "' is not a valid component name");
    // An identical name returns early without changed(). A name that differs only in ways name_Key
    // ignores reaches this component's own map entry and is allowed.
    if (name == component.Name()) return;
    const auto key = name_Key(name);
    auto it = by_name_.find(key);
    if (it != by_name_.end() && it->second != &component)
        raise_Error(kErrNameConflict,
                    "project '" + name_ + "' already has a component named '" + std::string(name) + "'");
    // The old key is erased before assign_Name, because the key comes from the current name.
    by_name_.erase(name_Key(component.Name()));
    component.assign_Name(std::string(name));
    by_name_.emplace(key, &component);
    changed();
}

void MemoryProject::SaveAs(std::string_view fileName) {
    // When a save failure is set, SaveAs raises kErrPathAccess with that message and records
    // nothing. Otherwise it records the file name, stores it and marks the project saved.
    if (save_failure_) raise_Error(QJ_Language::kErrPathAccess, *save_failure_);
    saves_.emplace_back(fileName);
    file_name_ = std::string(fileName);
    set_Saved(true);
}

void MemoryProject::set_Saved(bool saved) {
    saved_ = saved;
    // The environment is told on every call, even when the flag does not change.
    env_.tell_Changed(*this);
}

VBE& MemoryProject::VBE() {
    return env_;
}

VBComponent* MemoryProject::Find(std::string_view name) {
    auto it = by_name_.find(name_Key(name));
    return it == by_name_.end() ? nullptr : it->second;
}

VBComponent& MemoryProject::Add(ComponentType type) {
    const ComponentTypeFacts* facts = facts_Of(type);
    const std::string_view base = facts ? facts->new_name : std::string_view();
    if (base.empty())
        raise_Error(QJ_Language::kErrInvalidCall, "VBComponents.Add: components of type " +
                                                      std::to_string(type_Number(type)) + " cannot be added");
    std::string name;
    // Tries base1, base2 and so on, taking the first number whose key is free. If base1 and base2
    // exist, the new name is base3.
    for (std::size_t n = 1;; ++n) {
        name = std::string(base) + std::to_string(n);
        if (!by_name_.count(name_Key(name))) break;
    }
    auto& c = append(std::move(name), type);
    changed();
    return c;
}

// ---- MemoryEnvironment ------------------------------------------------------------

MemoryEnvironment::MemoryEnvironment() = default;

MemoryProject& MemoryEnvironment::add_Project(std::string name, std::string fileName) {
    projects_.push_back(std::make_unique<MemoryProject>(*this, std::move(name), std::move(fileName)));
    // Only the first project added becomes active; later additions leave it unchanged.
    if (!active_) active_ = projects_.back().get();
    return *projects_.back();
}

VBProject* MemoryEnvironment::Find(std::string_view name) {
    // A linear search with equal_Names, since projects have no name map.
    for (auto& p : projects_)
        if (equal_Names(p->Name(), name)) return p.get();
    return nullptr;
}

}  // namespace QJ_Language_AddIn
