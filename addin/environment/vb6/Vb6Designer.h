#pragma once
// The designer of a form-like component as the model's controls and
// properties, over the parsed FormDesigner. Built on first use.
//
// A designer of thousands of properties is walked whole by the extraction,
// so the model's objects are small views over the parser's records: one
// flat array of properties per designer (no text copied; values are made
// when read), one array of controls, and name indexes built only when a
// lookup by name needs them.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "environment/Model.h"
#include "environment/vb6/forms/FormDesigner.h"

namespace QJ_Language_AddIn::vb6 {

class DesignerView;
class Vb6Properties;

// A designer value as the model's variant, typed as the IDE hands it out:
// strings are text; "-1 'True"/"0 'False" are Booleans; other numbers and
// colours are numbers (spelling kept); ^N is a token; blocks, pictures and
// unreadable side-file records are objects (not text). `object_type` names
// a block (the property's name, e.g. "Font").
PropertyValue to_PropertyValue(const DesignerValue& v, std::string_view object_type = "Object");

// A property of the file, or one the designer implies (Name, Index).
class Vb6Property final : public ::QJ_Language_AddIn::Property {
public:
    enum class Kind : std::uint8_t {
        File,           // ref: the parser's DesignerProperty
        ControlName,    // ref: the DesignerControl
        ComponentName,  // ref: the component's name (follows renames)
        NoIndex,        // Index -1: a control outside an array
    };
    Vb6Property(DesignerView& view, Kind kind, const void* ref) : view_(&view), ref_(ref), kind_(kind) {}

    std::string Name() const override { return std::string(name()); }
    PropertyValue Value() const override;
    int NumIndices() const override;
    PropertyValue IndexedValue(int index) const override;
    ::QJ_Language_AddIn::Properties* Members() override;
    std::string ReadProblem() const override;
    [[nodiscard]] std::string_view name() const;
    // Whose property this is, for error texts (found only on that path, so
    // that a property stays three words).
    [[nodiscard]] std::string owner_Text() const;

private:
    [[nodiscard]] const DesignerProperty* file() const {
        return kind_ == Kind::File ? static_cast<const DesignerProperty*>(ref_) : nullptr;
    }
    DesignerView* view_;
    const void* ref_;
    Kind kind_;
};

// A range of Vb6Property objects: a control's properties, the component's
// own, or the members of a block.
class Vb6Properties final : public ::QJ_Language_AddIn::Properties {
public:
    // `control` is nullptr for the component's own properties; `block` is
    // the property whose members these are (nullptr for a control's list).
    Vb6Properties(const DesignerView& view, const DesignerControl* control, const Vb6Property* block,
                  Vb6Property* items, std::uint32_t count)
        : view_(&view),
          owner_(block ? static_cast<const void*>(block) : control),
          items_(items),
          count_(count),
          of_block_(block != nullptr) {}
    std::size_t Count() const override { return count_; }
    ::QJ_Language_AddIn::Property* Find(std::string_view name) override;
    std::string_view item_Noun() const override { return "property"; }
    std::string owner_Name() const override;
    [[nodiscard]] bool contains(const Vb6Property* p) const { return p >= items_ && p < items_ + count_; }

private:
    ::QJ_Language_AddIn::Property* item(std::size_t index) override {
        return index < count_ ? &items_[index] : nullptr;
    }
    const DesignerView* view_;
    const void* owner_;  // the DesignerControl, the block's Vb6Property, or nullptr (the component)
    Vb6Property* items_;
    std::uint32_t count_;
    bool of_block_;
    std::unique_ptr<std::uint32_t[]> by_name_;  // positions sorted by name, on first lookup
};

class Vb6Control final : public VBControl {
public:
    Vb6Control(DesignerView& view, const DesignerControl& c, Vb6Property* items, std::uint32_t count)
        : properties_(view, &c, nullptr, items, count), view_(&view), c_(&c) {}
    ::QJ_Language_AddIn::Properties& Properties() override { return properties_; }
    std::string ClassName() const override { return std::string(c_->type()); }
    VBControl* Container() override;
    [[nodiscard]] std::string_view name() const { return c_->name(); }
    [[nodiscard]] const Vb6Properties* list() const { return &properties_; }

private:
    Vb6Properties properties_;
    DesignerView* view_;
    const DesignerControl* c_;
};

class DesignerView final : public Designer, public VBControls {
public:
    // `componentName` names the root (its Name property and error texts).
    // `componentName` stays owned by the component; the view follows renames.
    DesignerView(const FormDesigner& form, const std::string& componentName);
    DesignerView(const DesignerView&) = delete;
    DesignerView& operator=(const DesignerView&) = delete;
    ::QJ_Language_AddIn::VBControls& VBControls() override { return *this; }
    ::QJ_Language_AddIn::Properties& root_Properties() { return *root_; }

    std::size_t Count() const override { return controls_.size(); }
    VBControl* Find(std::string_view name) override;
    std::string_view item_Noun() const override { return "control"; }
    std::string owner_Name() const override { return "component '" + name_ + "'"; }
    [[nodiscard]] const std::string& component_Name() const { return name_; }
    [[nodiscard]] const FormDesigner& form() const { return form_; }
    // The control of the designer's index (the root, index 0, is none).
    [[nodiscard]] VBControl* control_At(std::uint32_t index) {
        return index >= 1 && index <= controls_.size() ? &controls_[index - 1] : nullptr;
    }
    // The members of a block property, made on first use.
    Vb6Properties& members_Of(const Vb6Property& block, const DesignerProperty& p);
    // The list a property of this designer is in.
    [[nodiscard]] const Vb6Properties* list_Of(const Vb6Property* p) const;

private:
    VBControl* item(std::size_t index) override {
        return index < controls_.size() ? &controls_[index] : nullptr;
    }
    struct MemberList {
        std::vector<Vb6Property> items;
        std::unique_ptr<Vb6Properties> list;
    };
    const FormDesigner& form_;
    const std::string& name_;
    // Sized once: the controls and properties point into it.
    std::vector<Vb6Property> properties_;
    std::unique_ptr<Vb6Properties> root_;
    std::vector<Vb6Control> controls_;
    std::unique_ptr<std::uint32_t[]> by_name_;  // control positions sorted by name, on first lookup
    std::unordered_map<const DesignerProperty*, MemberList> members_;
};

// Properties of a component without a designer (modules, classes): none.
class NoProperties final : public ::QJ_Language_AddIn::Properties {
public:
    explicit NoProperties(std::string owner) : owner_(std::move(owner)) {}
    std::size_t Count() const override { return 0; }
    ::QJ_Language_AddIn::Property* Find(std::string_view) override { return nullptr; }
    std::string_view item_Noun() const override { return "property"; }
    std::string owner_Name() const override { return owner_; }

private:
    ::QJ_Language_AddIn::Property* item(std::size_t) override { return nullptr; }
    std::string owner_;
};

}  // namespace QJ_Language_AddIn::vb6
