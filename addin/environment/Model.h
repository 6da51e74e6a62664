#pragma once
// The development environment's object model as the add-in sees it: the
// environment (VBE), its projects, components, code modules, designers,
// controls and properties, and the command bars of the Add-Ins menu.
// Implementations: memory/ (a test double built in a few lines) and vb6/
// (real VB6 project files on disk).
//
// Lifetimes: every object is owned by the implementation, rooted at the VBE
// object, and handed out by reference (or by pointer where the IDE may answer
// "nothing": VBE::ActiveVBProject, VBComponent::Designer). A reference stays
// valid as long as the VBE object lives: nothing in this model removes a
// project, component, control or property. A deleted command-bar control
// stays a valid object whose calls raise. Values (names, text, PropertyValue)
// are returned by value.
//
// Errors: every call the IDE would fail raises QJ_Language::Error (Errors.h)
// with a description that names the object; nothing returns a silent default.
// Strings are UTF-8; implementations over files convert at their boundary.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "environment/Collection.h"
#include "environment/ComponentTypes.h"
#include "environment/PropertyValue.h"

namespace QJ_Language_AddIn {

class VBE;
class VBProject;
class VBComponent;
class CommandBarControl;

// ---- designers, controls, properties --------------------------------------

class Properties;

class Property {
public:
    virtual ~Property() = default;
    [[nodiscard]] virtual std::string Name() const = 0;
    // The value of a plain property. Raises 450 for an indexed property
    // (NumIndices() > 0): its elements are read with IndexedValue.
    [[nodiscard]] virtual PropertyValue Value() const = 0;
    // 0 for a plain property, 1 for a property with elements (List, ItemData,
    // TabCaption(i)).
    [[nodiscard]] virtual int NumIndices() const = 0;
    // Element `index` (from 0) of an indexed property. Raises 9 for a
    // negative index or one past the last element, and 450 for a plain property.
    [[nodiscard]] virtual PropertyValue IndexedValue(int index) const = 0;
    // The members of an object-valued property (a block of the designer such
    // as Font or a toolbar's Buttons: Name, Size, ...), in the designer's
    // order, each a Property that may have members of its own; nullptr for
    // any other property.
    virtual ::QJ_Language_AddIn::Properties* Members() { return nullptr; }
    // Why the value could not be read from the project's files (a damaged
    // side-file record, which then reads as an object); empty when it was read.
    [[nodiscard]] virtual std::string ReadProblem() const { return {}; }
};

// A component's or a control's properties, in the order the designer lists
// them; Item(name) raises 9 for a missing name.
class Properties : public NamedCollection<Property> {};

class VBControl {
public:
    virtual ~VBControl() = default;
    // In order; "Name" and "Index" are among them (Index below 0 for a
    // control that is not a member of a control array).
    virtual ::QJ_Language_AddIn::Properties& Properties() = 0;
    // The control's class as the designer names it: "VB.CommandButton",
    // "MSComctlLib.Toolbar", "Project1.MyControl".
    [[nodiscard]] virtual std::string ClassName() const = 0;
    // The control it sits in (a frame, a picture box); nullptr for a
    // control on the form itself, or where the environment cannot tell.
    virtual VBControl* Container() { return nullptr; }
};

// Every control of a designer, nested ones and menus included, in the
// designer's order. Item(name) gives the first control of that name.
class VBControls : public NamedCollection<VBControl> {};

class Designer {
public:
    virtual ~Designer() = default;
    virtual ::QJ_Language_AddIn::VBControls& VBControls() = 0;
};

// ---- code ------------------------------------------------------------------

// The lines the IDE's code window shows (hidden Attribute lines are not
// among them), numbered from 1. Shared rules (CodeLines.h):
// - InsertLines, ReplaceLine and AddFromString split their text at CR LF,
//   CR or LF; a final line break ends the last line and adds no empty line;
//   an empty text is one empty line for InsertLines/ReplaceLine and nothing
//   for AddFromString.
// - Line numbers out of range raise 9: Lines and DeleteLines need
//   1 <= start and start + count - 1 <= CountOfLines (count 0 is allowed with
//   start up to CountOfLines + 1, and does nothing); ReplaceLine needs an
//   existing line; InsertLines takes 1 .. CountOfLines + 1 (the latter
//   appends). A negative count raises 5.
// - Every change turns the project's saved state False, and is told to the
//   environment's listener.
class CodeModule {
public:
    virtual ~CodeModule() = default;
    [[nodiscard]] virtual long CountOfLines() const = 0;
    // `count` lines from `start`, joined with CR LF (no line end after the last).
    [[nodiscard]] virtual std::string Lines(long start, long count) const = 0;
    // Line `line` becomes `text` (several lines if the text holds line breaks).
    virtual void ReplaceLine(long line, std::string_view text) = 0;
    // The text's lines go before line `line`.
    virtual void InsertLines(long line, std::string_view text) = 0;
    virtual void DeleteLines(long start, long count = 1) = 0;
    // The text's lines go where the IDE puts them: before the first
    // procedure, above the blank and comment lines that lead into it (that
    // is, after the declarations); after the last line when the module has
    // no procedure (addFromString_Index in CodeLines.h).
    virtual void AddFromString(std::string_view text) = 0;
    virtual ::QJ_Language_AddIn::VBE& VBE() = 0;
    virtual VBComponent& Parent() = 0;
};

// ---- components and projects ----------------------------------------------

class VBComponent {
public:
    virtual ~VBComponent() = default;
    [[nodiscard]] virtual std::string Name() const = 0;
    // Renaming raises 380 for a name that is not an identifier and 32813 for
    // a name another component of the project has.
    virtual void set_Name(std::string_view name) = 0;
    [[nodiscard]] virtual ComponentType Type() const = 0;
    // The component's own properties ("Caption", "Tag", ...); empty for
    // modules and classes.
    virtual ::QJ_Language_AddIn::Properties& Properties() = 0;
    // Raises 91 for a component without code (resource file, related document).
    virtual ::QJ_Language_AddIn::CodeModule& CodeModule() = 0;
    // nullptr ("nothing") for a component without a designer (modules, classes).
    virtual ::QJ_Language_AddIn::Designer* Designer() = 0;
    // The project the component belongs to.
    virtual VBProject& Project() = 0;
    // Full path of the component's file (index 1; raises 9 for any other);
    // empty for a component never saved.
    [[nodiscard]] virtual std::string FileNames(short index) = 0;
    // Why edits to the component would never reach its file (it did not
    // read as a source file of its kind); nullopt when they would.
    [[nodiscard]] virtual std::optional<std::string> unwritable_Reason() = 0;
};

// A project's components in the project file's order. Item(name) raises 9
// for a missing name.
class VBComponents : public NamedCollection<VBComponent> {
public:
    // A new component of that type with a free default name (Module1, ...),
    // appended at the end; raises 5 for a type the implementation cannot
    // create (type 1 is always supported). Turns the saved state False.
    virtual VBComponent& Add(ComponentType type) = 0;
};

// ---- references ------------------------------------------------------------

// A type library (or another project of a group) the project refers to, so
// that its code may name the library's classes.
class Reference {
public:
    virtual ~Reference() = default;
    // The type library's identifier, braced ("{...}"); empty for a reference
    // to another project.
    [[nodiscard]] virtual std::string Guid() const = 0;
    [[nodiscard]] virtual long Major() const = 0;
    [[nodiscard]] virtual long Minor() const = 0;
    // The library's file (or the other project's), as the project names it.
    [[nodiscard]] virtual std::string FullPath() const = 0;
    [[nodiscard]] virtual std::string Description() const = 0;
};

// The project's references in the project's order.
class References : public Collection<Reference> {
public:
    // A reference to the registered type library of that identifier (any
    // letter case) whose version has this major number and at least this
    // minor one, after the others. Raises kErrLibraryNotRegistered when no
    // such library is registered, and kErrNameConflict when the project
    // refers to that identifier already, at any version or path. Turns the
    // saved state False.
    virtual Reference& AddFromGuid(std::string_view guid, long major, long minor) = 0;
};

class VBProject {
public:
    virtual ~VBProject() = default;
    [[nodiscard]] virtual std::string Name() const = 0;
    // Full path of the project file; empty for a project never saved.
    [[nodiscard]] virtual std::string FileName() const = 0;
    // False while there are unsaved changes.
    [[nodiscard]] virtual bool Saved() const = 0;
    // Writes the project (and every changed component) as `fileName`; on
    // success FileName() is that path and Saved() is true. Raises on failure,
    // leaving the files on disk as they were.
    virtual void SaveAs(std::string_view fileName) = 0;
    virtual ::QJ_Language_AddIn::VBComponents& VBComponents() = 0;
    // Saved with the project, like its components.
    virtual ::QJ_Language_AddIn::References& References() = 0;
    virtual ::QJ_Language_AddIn::VBE& VBE() = 0;
};

class VBProjects : public NamedCollection<VBProject> {};

// ---- command bars ----------------------------------------------------------

// Keeps a Click handler connected while it lives; move-only. Safe to destroy
// after the environment is gone.
class EventConnection {
public:
    EventConnection() = default;
    explicit EventConnection(std::function<void()> disconnect) : disconnect_(std::move(disconnect)) {}
    EventConnection(EventConnection&& other) noexcept : disconnect_(std::exchange(other.disconnect_, {})) {}
    EventConnection& operator=(EventConnection&& other) noexcept {
        if (this != &other) {
            disconnect();
            disconnect_ = std::exchange(other.disconnect_, {});
        }
        return *this;
    }
    EventConnection(const EventConnection&) = delete;
    EventConnection& operator=(const EventConnection&) = delete;
    ~EventConnection() { disconnect(); }

    void disconnect() {
        if (auto d = std::exchange(disconnect_, {})) d();
    }
    [[nodiscard]] bool connected() const { return static_cast<bool>(disconnect_); }

private:
    std::function<void()> disconnect_;
};

// The event source of one command-bar entry.
class CommandBarEvents {
public:
    // (the entry clicked, handled, cancel default): both flags start False.
    using ClickHandler = std::function<void(CommandBarControl& control, bool& handled, bool& CancelDefault)>;
    virtual ~CommandBarEvents() = default;
    [[nodiscard]] virtual EventConnection connect_Click(ClickHandler handler) = 0;
};

class Events {
public:
    virtual ~Events() = default;
    // The event source of that entry; the same object for the same entry.
    virtual ::QJ_Language_AddIn::CommandBarEvents& CommandBarEvents(CommandBarControl& control) = 0;
};

inline constexpr int kControlButton = 1;  // Controls.Add type of a button entry

class CommandBarControl {
public:
    virtual ~CommandBarControl() = default;
    [[nodiscard]] virtual int Type() const = 0;
    [[nodiscard]] virtual std::string Caption() const = 0;
    virtual void set_Caption(std::string_view caption) = 0;
    // Removes the entry from its bar; every later call on it raises 91; the
    // object itself stays valid.
    virtual void Delete() = 0;
    // Clicks the entry: its Click handlers run in the order they connected.
    virtual void Execute() = 0;
};

class CommandBarControls : public Collection<CommandBarControl> {
public:
    // A new entry at the end of the bar; raises 5 for a type other than
    // kControlButton.
    virtual CommandBarControl& Add(int type = kControlButton) = 0;
};

class CommandBar {
public:
    virtual ~CommandBar() = default;
    [[nodiscard]] virtual std::string Name() const = 0;
    virtual CommandBarControls& Controls() = 0;
};

// The bars by name ("Add-Ins"); Item raises 9 for a bar that is not there.
class CommandBars : public NamedCollection<CommandBar> {};

// ---- the environment -------------------------------------------------------

// Told that a project of the environment changed: its code, components,
// references or saved state. One call per change, once it is made; a
// listener must not change the model while it is told.
class EnvironmentListener {
public:
    virtual void project_Changed(VBProject& project) = 0;

protected:
    ~EnvironmentListener() = default;
};

class VBE {
public:
    virtual ~VBE() = default;
    // The one listener of this environment (nullptr: none); its holder takes
    // it away before it goes.
    void set_Listener(EnvironmentListener* listener) { listener_ = listener; }
    // Called by the implementations after each change of one of their projects.
    void tell_Changed(VBProject& project) {
        if (listener_) listener_->project_Changed(project);
    }
    // nullptr when no project is open.
    virtual VBProject* ActiveVBProject() = 0;
    virtual ::QJ_Language_AddIn::VBProjects& VBProjects() = 0;
    virtual ::QJ_Language_AddIn::CommandBars& CommandBars() = 0;
    virtual ::QJ_Language_AddIn::Events& Events() = 0;

private:
    EnvironmentListener* listener_ = nullptr;
};

}  // namespace QJ_Language_AddIn
