/*
 * Presents a running IDE, reached through IDispatch, as the add-in's model: projects, components,
 * code modules, designers, controls, properties, references, command bars and events. Environment
 * is the root. Each model object is a thin wrapper that forwards reads and writes to the IDE by
 * member name through its own IdeCall. Environment keeps one wrapper per IDE object by COM
 * identity, so reaching the same object twice gives the same wrapper. Collections derive from
 * IdeList, which counts through the IDE and reads its items again when needed. Code modules cache
 * their lines and patch them after each edit, and every change climbs from module to component to
 * project to the environment's tell_Changed.
 */
#include "environment/IdeEnvironment.h"

#include <BstrText.h>

#include <map>
#include <optional>
#include <vector>

#include "environment/CodeLines.h"
#include "environment/Names.h"
#include "environment/ide/IdeCall.h"
#include "environment/ide/IdeEvents.h"

namespace QJ_Language_AddIn {
namespace ide {
namespace {

class Environment;

// The identity of an IDE object: its IUnknown, as COM defines identity.
IUnknown* identity_Of(IDispatch* object) {
    // QueryInterface for IUnknown gives the same pointer for one object whatever interface it was
    // reached through, so two IDispatch pointers to one object yield one key.
    IUnknown* unknown = nullptr;
    if (object) object->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&unknown));
    if (unknown) unknown->Release();  // the wrapper's IdeCall holds the object
    // Used only as a key; nullptr for a null object or a failed query.
    return unknown;
}

// VT_EMPTY and VT_NULL give an empty value, and objects are reported only as "Object". Any other
// type that converts to a double becomes a Number, so a VT_I4 of 5 gives 5.0; one that does not
// convert is also reported as "Object".
PropertyValue value_Of(const VARIANT& v) {
    switch (V_VT(&v)) {
        case VT_EMPTY:
        case VT_NULL:
            return {};
        case VT_BSTR:
            return PropertyValue::Text(text_Of(v));
        case VT_BOOL:
            return PropertyValue::Boolean(V_BOOL(&v) != VARIANT_FALSE);
        case VT_DISPATCH:
        case VT_UNKNOWN:
            return PropertyValue::Object("Object");
        default: {
            Variant number;
            if (SUCCEEDED(VariantChangeType(&number.v, const_cast<VARIANT*>(&v), 0, VT_R8)))
                return PropertyValue::Number(V_R8(&number.v));
            return PropertyValue::Object("Object");
        }
    }
}

// ---- collections -------------------------------------------------------------

// The items of an IDE collection, wrapped, in the IDE's order. Read through
// the enumerator when first needed and again when the IDE's count changed.
template <typename T, typename Base>
class IdeList : public Base {
public:
    IdeList(Environment& env, IDispatch* object, std::string owner, std::string_view noun)
        : env_(env), call_(object, noun_Of(noun, owner)), owner_(std::move(owner)), noun_(noun) {}

    // Asked of the IDE on every call, so the count follows the IDE even while items_ is stale; a
    // negative answer counts as zero.
    [[nodiscard]] std::size_t Count() const override {
        const long n = const_cast<IdeCall&>(call_).number(L"Count");
        return n > 0 ? static_cast<std::size_t>(n) : 0;
    }
    [[nodiscard]] std::string_view item_Noun() const override { return noun_; }
    [[nodiscard]] std::string owner_Name() const override { return owner_; }

protected:
    T* item(std::size_t index) override {
        // Reads on first use and again whenever the index lies past the items read, so an item the
        // IDE added since then shows up; an index still past the end gives nullptr.
        if (!read_ || index >= items_.size()) refresh();
        return index < items_.size() ? items_[index] : nullptr;
    }
    // Finds an item by its Name, ignoring letter case as the IDE does. A
    // collection that takes names is asked for the one item (one call, where
    // reading every item to compare names costs as many calls as it holds,
    // and a run looks up each of a project's components by name); one that
    // does not know it, or does not take names, is read and searched.
    T* find_ByName(std::string_view name) {
        if (by_name_) {
            IDispatch* object = nullptr;
            try {
                const Arg n(name);
                object = call_.call_Object(L"Item", {&n});
            } catch (const QJ_Language::Error&) {
                object = nullptr;  // not there by that name: searched below
            }
            if (object) {
                T& item = wrap(object);
                object->Release();
                // The IDE's answer counts only if its name matches, ignoring case; otherwise the
                // full search below decides.
                if (equal_Names(name_Of(item), name)) return &item;
            }
        }
        // The full read replaces items_, so later indexed access sees the IDE's current order.
        refresh();
        for (T* item : items_)
            if (equal_Names(name_Of(*item), name)) return item;
        return nullptr;
    }
    // The IDE's Item takes an item's Name as well as its position.
    void take_Names() { by_name_ = true; }
    // Returns the Environment's one wrapper for the object; the list only points to it.
    virtual T& wrap(IDispatch* object) = 0;
    virtual std::string name_Of(T& item) = 0;
    Environment& env_;
    IdeCall call_;

private:
    // For example, noun "component" and owner "project 'P'" give "components of project 'P'"; with
    // no owner the result is just "components".
    static std::string noun_Of(std::string_view noun, const std::string& owner) {
        return std::string(noun) + "s" + (owner.empty() ? "" : " of " + owner);
    }
    // items() hands each object back AddRef'd; that reference is released once the object is
    // wrapped. Null items are skipped, so an index counts only the objects.
    void refresh() {
        std::vector<IDispatch*> objects = call_.items();
        items_.clear();
        for (IDispatch* object : objects) {
            if (object) {
                items_.push_back(&wrap(object));
                object->Release();
            }
        }
        read_ = true;
    }
    std::string owner_;
    // Every caller passes a string literal, which outlives the list.
    std::string_view noun_;
    // Pointers into the wrappers Environment owns; they stay valid while the Environment lives.
    std::vector<T*> items_;
    bool read_ = false;
    bool by_name_ = false;
};

// ---- properties, controls, designers ------------------------------------------

class IdeProperty final : public Property {
public:
    // The Name is read once here and kept. The error name starts generic and then takes the
    // property's name.
    IdeProperty(IDispatch* object, std::string owner) : call_(object, "property of " + owner) {
        name_ = call_.text(L"Name");
        call_.set_What("property '" + name_ + "' of " + owner);
    }
    [[nodiscard]] std::string Name() const override { return name_; }
    // Value is asked of the IDE on each call; nothing is cached.
    [[nodiscard]] PropertyValue Value() const override {
        Variant v;
        call_.get(L"Value", &v.v);
        return value_Of(v.v);
    }
    [[nodiscard]] int NumIndices() const override { return static_cast<int>(call_.number(L"NumIndices")); }
    [[nodiscard]] PropertyValue IndexedValue(int index) const override {
        const Arg i(static_cast<long>(index));
        Variant v;
        call_.call(L"IndexedValue", {&i}, &v.v);
        return value_Of(v.v);
    }

private:
    mutable IdeCall call_;
    std::string name_;
};

class Environment;
IdeProperty& wrap_Property(Environment& env, IDispatch* object, const std::string& owner);

class IdeProperties final : public IdeList<Property, Properties> {
public:
    IdeProperties(Environment& env, IDispatch* object, std::string owner, std::string_view noun)
        : IdeList(env, object, std::move(owner), noun) {
        take_Names();
    }
    Property* Find(std::string_view name) override { return find_ByName(name); }

protected:
    Property& wrap(IDispatch* object) override { return wrap_Property(env_, object, owner_Name()); }
    std::string name_Of(Property& item) override { return item.Name(); }
};

class IdeControl final : public VBControl {
public:
    IdeControl(Environment& env, IDispatch* object, const std::string& owner)
        : env_(env), call_(object, "control of " + owner), owner_(owner) {}
    ::QJ_Language_AddIn::Properties& Properties() override {
        // Made once on first use; the reference object() returned is released once the list is
        // built from it.
        if (!properties_) {
            IDispatch* p = call_.object(L"Properties");
            if (!p) raise_Error(kErrObjectNotSet, "The IDE gave no properties for " + call_.what());
            // The owner text is the control's error name at the moment the list is made.
            properties_ = std::make_unique<IdeProperties>(env_, p, call_.what(), "property");
            p->Release();
        }
        return *properties_;
    }
    [[nodiscard]] std::string ClassName() const override { return call_.text(L"ClassName"); }
    // The IDE's Container; the form (the designer's root) is no container here.
    VBControl* Container() override;
    // The control's Name property, for lookups by name.
    std::string name() {
        // Read once and kept. A control without a Name property gets an empty name, which matches
        // only an empty lookup.
        if (!name_) {
            Property* p = Properties().Find("Name");
            name_ = p ? p->Value().as_Text() : std::string();
        }
        return *name_;
    }

private:
    Environment& env_;
    mutable IdeCall call_;
    std::string owner_;
    std::unique_ptr<IdeProperties> properties_;
    std::optional<std::string> name_;
};

IdeControl& wrap_Control(Environment& env, IDispatch* object, const std::string& owner);

class IdeControls final : public IdeList<VBControl, VBControls> {
public:
    IdeControls(Environment& env, IDispatch* object, std::string owner, std::string_view noun)
        : IdeList(env, object, std::move(owner), noun) {
        take_Names();
    }
    VBControl* Find(std::string_view name) override { return find_ByName(name); }

protected:
    VBControl& wrap(IDispatch* object) override { return wrap_Control(env_, object, owner_Name()); }
    // Only IdeControls wrappers are listed here, so the static_cast reaches the cached Name.
    std::string name_Of(VBControl& item) override { return static_cast<IdeControl&>(item).name(); }
};

class IdeDesigner final : public Designer {
public:
    IdeDesigner(Environment& env, IDispatch* object, std::string owner)
        : env_(env), call_(object, "designer of " + owner), owner_(std::move(owner)) {}
    ::QJ_Language_AddIn::VBControls& VBControls() override {
        if (!controls_) {
            // A designer whose VBControls is Nothing raises kErrObjectNotSet, and nothing is
            // cached, so the next call asks again.
            IDispatch* c = call_.object(L"VBControls");
            if (!c) raise_Error(kErrObjectNotSet, "The IDE gave no controls for " + call_.what());
            controls_ = std::make_unique<IdeControls>(env_, c, owner_, "control");
            c->Release();
        }
        return *controls_;
    }

private:
    Environment& env_;
    IdeCall call_;
    std::string owner_;
    std::unique_ptr<IdeControls> controls_;
};

// ---- code ------------------------------------------------------------------------

class IdeComponent;

class IdeCodeModule final : public CodeModule {
public:
    IdeCodeModule(Environment& env, IDispatch* object, IdeComponent& parent, const std::string& owner)
        : env_(env), call_(object, "code module of " + owner), parent_(parent) {}

    // The count of the cached lines, reading the module first when needed.
    [[nodiscard]] long CountOfLines() const override { return static_cast<long>(lines().size()); }
    [[nodiscard]] std::string Lines(long start, long count) const override {
        // A scan starts at line 1: the IDE's own edits since the last read count.
        if (start == 1 && read_ && call_.number(L"CountOfLines") != static_cast<long>(lines_.size()))
            read_ = false;
        const std::vector<std::string>& all = lines();
        check_LinesRange("Lines", start, count, static_cast<long>(all.size()));
        std::string out;
        for (long n = start; n < start + count; ++n) {
            if (n > start) out += "\r\n";
            out += all[static_cast<std::size_t>(n - 1)];
        }
        return out;
    }
    // The IDE changes first. The cache is patched only if it was read, replacing the one line with
    // every line the text splits into, so a text holding a line break makes the module longer.
    void ReplaceLine(long line, std::string_view text) override {
        check_ReplaceLine(line, CountOfLines());
        const Arg n(line), t(text);
        call_.call(L"ReplaceLine", {&n, &t});
        if (read_) {
            std::vector<std::string> parts = split_CodeLines(text);
            auto at = lines_.begin() + (line - 1);
            at = lines_.erase(at);
            lines_.insert(at, parts.begin(), parts.end());
        }
        changed();
    }
    void InsertLines(long line, std::string_view text) override {
        check_InsertLines(line, CountOfLines());
        const Arg n(line), t(text);
        call_.call(L"InsertLines", {&n, &t});
        if (read_) {
            std::vector<std::string> parts = split_CodeLines(text);
            lines_.insert(lines_.begin() + (line - 1), parts.begin(), parts.end());
        }
        changed();
    }
    void DeleteLines(long start, long count) override {
        check_LinesRange("DeleteLines", start, count, CountOfLines());
        // A count of zero passes the range check but makes no IDE call and reports no change.
        if (count == 0) return;
        const Arg s(start), c(count);
        call_.call(L"DeleteLines", {&s, &c});
        if (read_) lines_.erase(lines_.begin() + (start - 1), lines_.begin() + (start - 1 + count));
        changed();
    }
    void AddFromString(std::string_view text) override {
        const Arg t(text);
        call_.call(L"AddFromString", {&t});
        read_ = false;  // the IDE chose where the text went
        changed();
    }
    ::QJ_Language_AddIn::VBE& VBE() override;
    VBComponent& Parent() override;

private:
    const std::vector<std::string>& lines() const {
        if (!read_) {
            // A count of 0 or less reads as an empty module without asking for any text.
            const long count = call_.number(L"CountOfLines");
            lines_.clear();
            if (count > 0) {
                // The whole module in one call.
                const Arg one(1L), all(count);
                Variant text;
                call_.call(L"Lines", {&one, &all}, &text.v);
                lines_ = split_CodeText(text_Of(text.v));
                // A module whose last line is empty counts it, where its text
                // ends with the line break before it. Any other difference is
                // the IDE's two answers disagreeing: the count is not taken
                // for the size of the module (a count far above the text's
                // lines would be room for that many), nor are lines matched
                // to the IDE's by position.
                if (static_cast<long>(lines_.size()) + 1 == count) lines_.emplace_back();
                // For example, a count of 10 with text that splits into 9 lines gains an empty
                // tenth line, while 8 lines raise. The cache is emptied and read_ stays false, so
                // the next call reads again.
                if (static_cast<long>(lines_.size()) != count) {
                    const std::size_t got = lines_.size();
                    lines_.clear();
                    raise_Error(QJ_Language::kErrInvalidCall,
                                "The IDE counts " + std::to_string(count) + " lines in " + call_.what() +
                                    " but gave " + std::to_string(got));
                }
            }
            read_ = true;
        }
        return lines_;
    }
    void changed();

    Environment& env_;
    mutable IdeCall call_;
    IdeComponent& parent_;
    // mutable so that const readers such as Lines can fill and refresh the cache.
    mutable std::vector<std::string> lines_;
    mutable bool read_ = false;
};

// ---- components, projects, references -------------------------------------------

class IdeProject;

class IdeComponent final : public VBComponent {
public:
    // The constructor makes one IDE call, for the Name that goes into the error name.
    IdeComponent(Environment& env, IDispatch* object, IdeProject& project, const std::string& project_name)
        : env_(env), call_(object, "component of project '" + project_name + "'"), project_(project) {
        name_changed();
    }
    // Read from the IDE each time, so a rename made in the IDE shows at once.
    [[nodiscard]] std::string Name() const override { return call_.text(L"Name"); }
    // After the rename the error name is rebuilt from the IDE's new Name, and the project is told
    // of the change.
    void set_Name(std::string_view name) override {
        call_.put(L"Name", Arg(name));
        name_changed();
        changed();
    }
    [[nodiscard]] ComponentType Type() const override {
        // The IDE's number is taken as the ComponentType as it stands.
        return static_cast<ComponentType>(call_.number(L"Type"));
    }
    ::QJ_Language_AddIn::Properties& Properties() override {
        if (!properties_) {
            IDispatch* p = call_.object(L"Properties");
            if (!p) raise_Error(kErrObjectNotSet, "The IDE gave no properties for " + call_.what());
            properties_ = std::make_unique<IdeProperties>(env_, p, call_.what(), "property");
            p->Release();
        }
        return *properties_;
    }
    ::QJ_Language_AddIn::CodeModule& CodeModule() override {
        if (!code_) {
            IDispatch* c = call_.object(L"CodeModule");
            if (!c) raise_Error(kErrObjectNotSet, call_.what() + " has no code module");
            code_ = std::make_unique<IdeCodeModule>(env_, c, *this, call_.what());
            c->Release();
        }
        return *code_;
    }
    ::QJ_Language_AddIn::Designer* Designer() override {
        // Asked only once. A component whose type has no designer, or whose Designer is Nothing,
        // keeps nullptr from then on.
        if (!designer_read_) {
            designer_read_ = true;
            if (!has_DesignerType(Type())) return nullptr;
            IDispatch* d = call_.object(L"Designer");
            if (d) {
                designer_ = std::make_unique<IdeDesigner>(env_, d, call_.what());
                d->Release();
            }
        }
        return designer_.get();
    }
    VBProject& Project() override;
    [[nodiscard]] std::string FileNames(short index) override {
        // Only index 1 is taken; any other raises through raise_IndexPastEnd with 1 as the last
        // index.
        if (index != 1) raise_IndexPastEnd("file name", index, 1, call_.what());
        const Arg i(1L);
        Variant v;
        call_.call(L"FileNames", {&i}, &v.v);
        return text_Of(v.v);
    }
    // The IDE writes its own components.
    [[nodiscard]] std::optional<std::string> unwritable_Reason() override { return std::nullopt; }

    void changed();

private:
    // Reads the Name from the IDE, so it makes one more call.
    void name_changed() { call_.set_What("component '" + call_.text(L"Name") + "'"); }

    Environment& env_;
    mutable IdeCall call_;
    IdeProject& project_;
    std::unique_ptr<IdeProperties> properties_;
    std::unique_ptr<IdeCodeModule> code_;
    std::unique_ptr<IdeDesigner> designer_;
    bool designer_read_ = false;
};

IdeComponent& wrap_Component(Environment& env, IDispatch* object, IdeProject& project);

class IdeComponents final : public IdeList<VBComponent, VBComponents> {
public:
    IdeComponents(Environment& env, IDispatch* object, IdeProject& project, std::string owner)
        : IdeList(env, object, std::move(owner), "component"), project_(project) {
        take_Names();
    }
    VBComponent* Find(std::string_view name) override { return find_ByName(name); }
    VBComponent& Add(ComponentType type) override {
        // type_Number turns the model's type into the IDE's number before the call.
        const Arg t(static_cast<long>(type_Number(type)));
        IDispatch* added = call_.call_Object(L"Add", {&t});
        if (!added) raise_Error(kErrObjectNotSet, "The IDE added no component to " + call_.what());
        IdeComponent& component = wrap_Component(env_, added, project_);
        added->Release();
        // A new component reports a change to its project, as an edit would.
        component.changed();
        return component;
    }

protected:
    VBComponent& wrap(IDispatch* object) override { return wrap_Component(env_, object, project_); }
    std::string name_Of(VBComponent& item) override { return item.Name(); }

private:
    IdeProject& project_;
};

class IdeReference final : public Reference {
public:
    IdeReference(IDispatch* object, const std::string& owner) : call_(object, "reference of " + owner) {}
    [[nodiscard]] std::string Guid() const override { return call_.text(L"Guid"); }
    [[nodiscard]] long Major() const override { return call_.number(L"Major"); }
    [[nodiscard]] long Minor() const override { return call_.number(L"Minor"); }
    [[nodiscard]] std::string FullPath() const override { return call_.text(L"FullPath"); }
    [[nodiscard]] std::string Description() const override { return call_.text(L"Description"); }

private:
    mutable IdeCall call_;
};

IdeReference& wrap_Reference(Environment& env, IDispatch* object, const std::string& owner);

class IdeReferences final : public IdeList<Reference, References> {
public:
    // Not marked as taking names, so find_ByName would read every reference and compare its Guid.
    IdeReferences(Environment& env, IDispatch* object, IdeProject& project, std::string owner)
        : IdeList(env, object, std::move(owner), "reference"), project_(project) {}
    Reference& AddFromGuid(std::string_view guid, long major, long minor) override;

protected:
    Reference& wrap(IDispatch* object) override { return wrap_Reference(env_, object, owner_Name()); }
    std::string name_Of(Reference& item) override { return item.Guid(); }

private:
    IdeProject& project_;
};

class IdeProject final : public VBProject {
public:
    // The error name uses the project's Name as it was when the wrapper was made.
    IdeProject(Environment& env, IDispatch* object) : env_(env), call_(object, "project") {
        call_.set_What("project '" + call_.text(L"Name") + "'");
    }
    [[nodiscard]] std::string Name() const override { return call_.text(L"Name"); }
    [[nodiscard]] std::string FileName() const override { return call_.text(L"FileName"); }
    // Any non-zero answer is true, so the IDE's True (-1) reads as saved.
    [[nodiscard]] bool Saved() const override { return call_.flag(L"Saved"); }
    void SaveAs(std::string_view fileName) override {
        const Arg f(fileName);
        call_.call(L"SaveAs", {&f});
        // Saving under a new name is reported as a change, like any edit.
        changed();
    }
    ::QJ_Language_AddIn::VBComponents& VBComponents() override {
        if (!components_) {
            IDispatch* c = call_.object(L"VBComponents");
            if (!c) raise_Error(kErrObjectNotSet, "The IDE gave no components for " + call_.what());
            components_ = std::make_unique<IdeComponents>(env_, c, *this, call_.what());
            c->Release();
        }
        return *components_;
    }
    ::QJ_Language_AddIn::References& References() override {
        if (!references_) {
            IDispatch* r = call_.object(L"References");
            if (!r) raise_Error(kErrObjectNotSet, "The IDE gave no references for " + call_.what());
            references_ = std::make_unique<IdeReferences>(env_, r, *this, call_.what());
            r->Release();
        }
        return *references_;
    }
    ::QJ_Language_AddIn::VBE& VBE() override;
    void changed();

private:
    Environment& env_;
    mutable IdeCall call_;
    std::unique_ptr<IdeComponents> components_;
    std::unique_ptr<IdeReferences> references_;
};

IdeProject& wrap_Project(Environment& env, IDispatch* object);

// Duplicate identifiers and unknown libraries are left to the IDE, whose refusal arrives as an
// error raised by IdeCall.
Reference& IdeReferences::AddFromGuid(std::string_view guid, long major, long minor) {
    const Arg g(guid), ma(major), mi(minor);
    IDispatch* added = call_.call_Object(L"AddFromGuid", {&g, &ma, &mi});
    if (!added) raise_Error(kErrObjectNotSet, "The IDE added no reference to " + call_.what());
    Reference& reference = wrap_Reference(env_, added, owner_Name());
    added->Release();
    // The project is told only after the IDE has added the reference.
    project_.changed();
    return reference;
}

class IdeProjects final : public IdeList<VBProject, VBProjects> {
public:
    // With no owner, error names read just "projects".
    IdeProjects(Environment& env, IDispatch* object) : IdeList(env, object, "", "project") { take_Names(); }
    VBProject* Find(std::string_view name) override { return find_ByName(name); }

protected:
    VBProject& wrap(IDispatch* object) override { return wrap_Project(env_, object); }
    std::string name_Of(VBProject& item) override { return item.Name(); }
};

// ---- command bars ----------------------------------------------------------------

class IdeBarControl final : public CommandBarControl {
public:
    explicit IdeBarControl(IDispatch* object) : call_(object, "command bar entry") {}
    [[nodiscard]] int Type() const override { return static_cast<int>(call_.number(L"Type")); }
    [[nodiscard]] std::string Caption() const override { return call_.text(L"Caption"); }
    // The IDE keeps the caption; nothing is cached here.
    void set_Caption(std::string_view caption) override { call_.put(L"Caption", Arg(caption)); }
    void Delete() override { call_.call(L"Delete", {}); }
    void Execute() override { call_.call(L"Execute", {}); }
    [[nodiscard]] IDispatch* object() const { return call_.object(); }

private:
    mutable IdeCall call_;
};

IdeBarControl& wrap_BarControl(Environment& env, IDispatch* object);

class IdeBarControls final : public IdeList<CommandBarControl, CommandBarControls> {
public:
    using IdeList::IdeList;
    CommandBarControl& Add(int type) override {
        const Arg t(static_cast<long>(type));
        IDispatch* added = call_.call_Object(L"Add", {&t});
        if (!added) raise_Error(kErrObjectNotSet, "The IDE added no entry to " + call_.what());
        CommandBarControl& control = wrap_BarControl(env_, added);
        added->Release();
        return control;
    }

protected:
    CommandBarControl& wrap(IDispatch* object) override { return wrap_BarControl(env_, object); }
    std::string name_Of(CommandBarControl& item) override { return item.Caption(); }
};

class IdeBar final : public CommandBar {
public:
    // The error name uses the bar's Name as it was when the wrapper was made.
    IdeBar(Environment& env, IDispatch* object) : env_(env), call_(object, "command bar") {
        call_.set_What("command bar '" + call_.text(L"Name") + "'");
    }
    [[nodiscard]] std::string Name() const override { return call_.text(L"Name"); }
    CommandBarControls& Controls() override {
        if (!controls_) {
            IDispatch* c = call_.object(L"Controls");
            if (!c) raise_Error(kErrObjectNotSet, "The IDE gave no entries for " + call_.what());
            controls_ = std::make_unique<IdeBarControls>(env_, c, call_.what(), "entry");
            c->Release();
        }
        return *controls_;
    }

private:
    Environment& env_;
    mutable IdeCall call_;
    std::unique_ptr<IdeBarControls> controls_;
};

IdeBar& wrap_Bar(Environment& env, IDispatch* object);

class IdeBars final : public IdeList<CommandBar, CommandBars> {
public:
    // Not marked as taking names: Find is overridden to ask the IDE directly instead.
    IdeBars(Environment& env, IDispatch* object) : IdeList(env, object, "", "command bar") {}
    // Asked of the IDE by name (Item("Add-Ins")); nothing when it has none.
    CommandBar* Find(std::string_view name) override {
        IDispatch* bar = nullptr;
        try {
            const Arg n(name);
            // Any error from Item, such as an unknown name, means no bar; no full search follows.
            bar = call_.call_Object(L"Item", {&n});
        } catch (const QJ_Language::Error&) {
            return nullptr;
        }
        if (!bar) return nullptr;
        CommandBar& wrapped = wrap(bar);
        bar->Release();
        return &wrapped;
    }

protected:
    CommandBar& wrap(IDispatch* object) override { return wrap_Bar(env_, object); }
    std::string name_Of(CommandBar& item) override { return item.Name(); }
};

class IdeEvents final : public Events {
public:
    IdeEvents(Environment& env, IDispatch* object) : env_(env), call_(object, "the IDE's events") {}
    ::QJ_Language_AddIn::CommandBarEvents& CommandBarEvents(CommandBarControl& control) override;

private:
    Environment& env_;
    IdeCall call_;
    // Keyed by the entry's address, so each entry gets one event source.
    std::map<CommandBarControl*, std::unique_ptr<ClickSource>> sources_;
};

// ---- the environment -------------------------------------------------------------

class Environment final : public VBE {
public:
    explicit Environment(IDispatch* application) : call_(application, "the IDE") {}
    ~Environment() override {
        // The events first: their connections reach back into the wrappers.
        events_.reset();
    }

    // Asked each time, since the active project can change; the same project still gives the same
    // wrapper.
    VBProject* ActiveVBProject() override {
        IDispatch* p = call_.object(L"ActiveVBProject");
        if (!p) return nullptr;
        IdeProject& project = wrap_Project(*this, p);
        p->Release();
        return &project;
    }
    ::QJ_Language_AddIn::VBProjects& VBProjects() override {
        // Made on first use and kept; the same holds for the command bars and events below.
        if (!projects_) projects_ = make_Child<IdeProjects>(L"VBProjects");
        return *projects_;
    }
    ::QJ_Language_AddIn::CommandBars& CommandBars() override {
        if (!bars_) bars_ = make_Child<IdeBars>(L"CommandBars");
        return *bars_;
    }
    ::QJ_Language_AddIn::Events& Events() override {
        if (!events_) events_ = make_Child<IdeEvents>(L"Events");
        return *events_;
    }

    // One wrapper per IDE object: the one made before, else make().
    template <typename W, typename Make>
    W& wrapper(IDispatch* object, Make make) {
        // The key is the COM identity, so one object reached through different calls is wrapped
        // only once.
        IUnknown* id = identity_Of(object);
        // The static_cast assumes the object is asked for as the type it was first wrapped as.
        if (auto it = wrappers_.find(id); it != wrappers_.end()) return *static_cast<W*>(it->second.get());
        std::shared_ptr<W> made = make();
        W& w = *made;
        // shared_ptr<void> made from shared_ptr<W> keeps W's deleter, so each wrapper is destroyed
        // as its own type.
        wrappers_.emplace(id, std::move(made));
        return w;
    }

private:
    // make_Child serves the root's collections and events; the reference object() returned is
    // released once the child is made.
    template <typename C>
    std::unique_ptr<C> make_Child(const wchar_t* name) {
        IDispatch* object = call_.object(name);
        if (!object)
            raise_Error(kErrObjectNotSet,
                        "The IDE gave no " + QJ_Language::com::utf8_Of(std::wstring_view(name)));
        auto child = std::make_unique<C>(*this, object);
        object->Release();
        return child;
    }

    IdeCall call_;
    // The objects (wrappers hold a reference each) by identity; the map's
    // key is compared, never used.
    std::map<IUnknown*, std::shared_ptr<void>> wrappers_;
    std::unique_ptr<IdeProjects> projects_;
    std::unique_ptr<IdeBars> bars_;
    std::unique_ptr<IdeEvents> events_;
};

IdeProperty& wrap_Property(Environment& env, IDispatch* object, const std::string& owner) {
    // The owner text is used only when a new wrapper is made; a wrapper found again keeps its
    // first owner.
    return env.wrapper<IdeProperty>(object, [&] { return std::make_shared<IdeProperty>(object, owner); });
}
IdeControl& wrap_Control(Environment& env, IDispatch* object, const std::string& owner) {
    return env.wrapper<IdeControl>(object, [&] { return std::make_shared<IdeControl>(env, object, owner); });
}

// The container is wrapped before its class is checked, so a root's wrapper is made and kept even
// when nullptr is returned.
VBControl* IdeControl::Container() {
    IDispatch* object = call_.object(L"Container");
    if (!object) return nullptr;
    IdeControl& container = wrap_Control(env_, object, owner_);
    object->Release();
    const std::string type = container.ClassName();
    // For example, a control whose container has ClassName "VB.Form" gives nullptr.
    for (const char* root : {"VB.Form", "VB.MDIForm", "VB.UserControl", "VB.UserDocument", "VB.PropertyPage"})
        if (type == root) return nullptr;
    return &container;
}
IdeComponent& wrap_Component(Environment& env, IDispatch* object, IdeProject& project) {
    return env.wrapper<IdeComponent>(
        object, [&] { return std::make_shared<IdeComponent>(env, object, project, project.Name()); });
}
IdeReference& wrap_Reference(Environment& env, IDispatch* object, const std::string& owner) {
    return env.wrapper<IdeReference>(object, [&] { return std::make_shared<IdeReference>(object, owner); });
}
IdeProject& wrap_Project(Environment& env, IDispatch* object) {
    return env.wrapper<IdeProject>(object, [&] { return std::make_shared<IdeProject>(env, object); });
}
IdeBarControl& wrap_BarControl(Environment& env, IDispatch* object) {
    return env.wrapper<IdeBarControl>(object, [&] { return std::make_shared<IdeBarControl>(object); });
}
IdeBar& wrap_Bar(Environment& env, IDispatch* object) {
    return env.wrapper<IdeBar>(object, [&] { return std::make_shared<IdeBar>(env, object); });
}

::QJ_Language_AddIn::VBE& IdeCodeModule::VBE() {
    return env_;
}
VBComponent& IdeCodeModule::Parent() {
    return parent_;
}
// Each edit climbs from module to component, then to project, and ends at the environment.
void IdeCodeModule::changed() {
    parent_.changed();
}

VBProject& IdeComponent::Project() {
    return project_;
}
void IdeComponent::changed() {
    project_.changed();
}

::QJ_Language_AddIn::VBE& IdeProject::VBE() {
    return env_;
}
void IdeProject::changed() {
    // Every change in a project ends here, reported with the project's wrapper.
    env_.tell_Changed(*this);
}

::QJ_Language_AddIn::CommandBarEvents& IdeEvents::CommandBarEvents(CommandBarControl& control) {
    // A second call for the same entry returns the source made the first time.
    auto it = sources_.find(&control);
    if (it != sources_.end()) return *it->second;
    // The control must be an IdeBarControl, that is, an entry from the IDE's own command bars.
    auto& entry = static_cast<IdeBarControl&>(control);
    const Arg c(entry.object());
    IDispatch* source = call_.call_Object(L"CommandBarEvents", {&c});
    if (!source) raise_Error(kErrObjectNotSet, "The IDE gave no event source for a command bar entry");
    auto made = std::make_unique<ClickSource>(source, control);
    source->Release();
    return *sources_.emplace(&control, std::move(made)).first->second;
}

}  // namespace
}  // namespace ide

std::unique_ptr<VBE> ide_Environment(IDispatch* application) {
    // A null application raises at once instead of making an environment.
    if (!application) raise_Error(kErrObjectNotSet, "No IDE object was handed to the add-in");
    return std::make_unique<ide::Environment>(application);
}

std::unique_ptr<CommandBarEvents> ide_CommandBarEvents(IDispatch* source, CommandBarControl& entry) {
    if (!source) raise_Error(kErrObjectNotSet, "No event source was given");
    return std::make_unique<ide::ClickSource>(source, entry);
}

IDispatch* ide_EventObject(CommandBarEvents& events) {
    // nullptr for events that are not a ClickSource, such as those of StandardCommandBars.
    auto* source = dynamic_cast<ide::ClickSource*>(&events);
    return source ? source->source() : nullptr;
}

IDispatch* ide_Object(CommandBarControl& entry) {
    // nullptr for an entry that is not an IdeBarControl.
    auto* wrapped = dynamic_cast<ide::IdeBarControl*>(&entry);
    return wrapped ? wrapped->object() : nullptr;
}

}  // namespace QJ_Language_AddIn
