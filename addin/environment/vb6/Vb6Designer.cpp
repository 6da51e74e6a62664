/*
 * Presents a parsed FormDesigner as the model's controls and properties through thin views.
 * DesignerView's constructor lays out all properties of the root and of every control in one flat
 * vector. The root's Vb6Properties and each Vb6Control point at a contiguous range of it, so the
 * total is counted and reserved first. A Vb6Property holds only a kind and an untyped pointer, and
 * to_PropertyValue converts its value on each read. Members of block properties are built lazily
 * per block, and name lookups go through find_Position, which builds a sorted index per list on
 * its first use.
 */
#include "environment/vb6/Vb6Designer.h"

#include <algorithm>
#include <numeric>

#include "environment/Errors.h"
#include "environment/Names.h"
#include "qj/Ascii.h"

namespace QJ_Language_AddIn::vb6 {
namespace {

// ASCII case-insensitive order (VB names).
int compare_Names(std::string_view a, std::string_view b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const auto x = static_cast<unsigned char>(qj::ascii_Lower(a[i]));
        const auto y = static_cast<unsigned char>(qj::ascii_Lower(b[i]));
        if (x != y) return x < y ? -1 : 1;
    }
    // Equal up to the shorter length puts the shorter name first: "Ab" against "aBc" gives -1.
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// Position of the first item named `name` (any case), or `count`. A few
// items are searched in order; more get an index sorted by name on the
// first lookup, so that looking up every item is not quadratic.
template <typename NameOf>
std::size_t find_Position(std::size_t count, std::unique_ptr<std::uint32_t[]>& index, std::string_view name,
                          NameOf name_of) {
    constexpr std::size_t kScan = 8;
    // Up to eight items are scanned linearly, returning the first match in file order.
    if (count <= kScan) {
        for (std::size_t i = 0; i < count; ++i)
            if (equal_Names(name_of(i), name)) return i;
        return count;
    }
    // The index is built once and kept in the caller's pointer, so the list's items must not
    // change afterwards.
    if (!index) {
        index = std::make_unique<std::uint32_t[]>(count);
        std::iota(index.get(), index.get() + count, 0u);
        // A stable sort keeps same-named items in file order, so lower_bound lands on the earliest
        // of them, as the linear scan would.
        std::stable_sort(index.get(), index.get() + count, [&](std::uint32_t a, std::uint32_t b) {
            return compare_Names(name_of(a), name_of(b)) < 0;
        });
    }
    const std::uint32_t* const begin = index.get();
    const std::uint32_t* const end = begin + count;
    const std::uint32_t* it = std::lower_bound(begin, end, name, [&](std::uint32_t a, std::string_view n) {
        return compare_Names(name_of(a), n) < 0;
    });
    // Absence is reported as `count`, which callers compare against their size.
    if (it == end || compare_Names(name_of(*it), name) != 0) return count;
    return *it;
}

}  // namespace

PropertyValue to_PropertyValue(const DesignerValue& v, std::string_view object_type) {
    switch (v.kind) {
        case ValueKind::String:
            return PropertyValue::Text(std::string(v.text()));
        case ValueKind::Number:
        case ValueKind::Colour: {
            const std::optional<double> n = v.number();
            // A value without a numeric reading keeps its spelling as a token.
            if (!n) return PropertyValue::Token(std::string(v.text()));
            // The designer comments Boolean properties with their constant.
            if (v.kind == ValueKind::Number && (*n == -1 || *n == 0)) {
                const std::string_view c = v.comment();
                if (c == "True" || c == "False") return PropertyValue::Boolean(*n != 0);
            }
            return PropertyValue::Number(*n, std::string(v.text()));
        }
        case ValueKind::Token:
            return PropertyValue::Token(std::string(v.text()));
        case ValueKind::Object:
            return PropertyValue::Object(std::string(object_type));
        case ValueKind::Binary:
            return PropertyValue::Object("Picture or data");
        case ValueKind::Unreadable:
            return PropertyValue::Object("Unreadable");
    }
    // Reached only for a kind value outside the enumerators.
    return PropertyValue::Token(std::string(v.text()));
}

std::string_view Vb6Property::name() const {
    // File properties use the parsed name, both name kinds are "Name", and NoIndex falls through
    // to "Index".
    switch (kind_) {
        case Kind::File:
            return file()->name();
        case Kind::ControlName:
        case Kind::ComponentName:
            return "Name";
        case Kind::NoIndex:
            break;
    }
    return "Index";
}

std::string Vb6Property::owner_Text() const {
    // list_Of searches every list linearly; this runs only on error paths, falling back to the
    // component when no list holds the property.
    const Vb6Properties* list = view_->list_Of(this);
    return list ? list->owner_Name() : view_->owner_Name();
}

PropertyValue Vb6Property::Value() const {
    switch (kind_) {
        case Kind::ControlName:
            return PropertyValue::Text(std::string(static_cast<const DesignerControl*>(ref_)->name()));
        case Kind::ComponentName:
            // Dereferences the component's own string, so a rename shows without rebuilding the
            // view.
            return PropertyValue::Text(*static_cast<const std::string*>(ref_));
        case Kind::NoIndex:
            return PropertyValue(-1);
        case Kind::File:
            break;
    }
    const DesignerProperty& p = *file();
    // An indexed property has elements instead of a value; callers read them through IndexedValue.
    if (p.indexed) raise_PropertyHasElements(p.name(), owner_Text());
    return to_PropertyValue(p.value, p.name());
}

std::string Vb6Property::ReadProblem() const {
    const DesignerProperty* p = file();
    const qj::Failure* why = p ? view_->form().failure(p->value) : nullptr;
    // Implied properties, and values the designer read without failure, give an empty string.
    return why ? why->describe() : std::string();
}

int Vb6Property::NumIndices() const {
    const DesignerProperty* p = file();
    return p && p->indexed ? 1 : 0;
}

PropertyValue Vb6Property::IndexedValue(int index) const {
    const DesignerProperty* p = file();
    if (!p || !p->indexed) raise_PropertyHasNoElements(name(), owner_Text());
    const auto elements = view_->form().elements(*p);
    // Valid indexes are 0 to size-1: with 3 elements, index 3 raises.
    if (index < 0 || static_cast<std::size_t>(index) >= elements.size())
        raise_ElementPastEnd(name(), owner_Text(), index, elements.size());
    return to_PropertyValue(elements[static_cast<std::size_t>(index)], p->name());
}

::QJ_Language_AddIn::Properties* Vb6Property::Members() {
    const DesignerProperty* p = file();
    // Only a non-indexed Object value, a block, has members; anything else gives nullptr.
    if (!p || p->indexed || p->value.kind != ValueKind::Object) return nullptr;
    return &view_->members_Of(*this, *p);
}

std::string Vb6Properties::owner_Name() const {
    if (of_block_) {
        const auto* block = static_cast<const Vb6Property*>(owner_);
        // Nested texts chain: a block Font of control Text1 reads "property 'Font' of control
        // 'Text1' of component 'Form1'".
        return "property '" + block->Name() + "' of " + block->owner_Text();
    }
    if (!owner_) return "component '" + view_->component_Name() + "'";
    return "control '" + std::string(static_cast<const DesignerControl*>(owner_)->name()) +
           "' of component '" + view_->component_Name() + "'";
}

::QJ_Language_AddIn::Property* Vb6Properties::Find(std::string_view name) {
    const std::size_t i =
        find_Position(count_, by_name_, name, [this](std::size_t k) { return items_[k].name(); });
    return i < count_ ? &items_[i] : nullptr;
}

DesignerView::DesignerView(const FormDesigner& form, const std::string& componentName)
    : form_(form), name_(componentName) {
    using Kind = Vb6Property::Kind;
    // controls[0] is the root, the component itself; every later entry is a control.
    const auto controls = form.controls();
    // Name first, then the file's properties in order; a control outside an
    // array gets Index -1 at the end.
    auto count_For = [&](std::size_t i) {
        std::uint32_t n = 1;
        bool has_index = false;
        for (const DesignerProperty& p : form.properties(controls[i])) {
            // The file's own Name is skipped; the implied Name property takes its place first.
            if (equal_Names(p.name(), "Name")) continue;
            if (equal_Names(p.name(), "Index")) has_index = true;
            ++n;
        }
        return n + (i > 0 && !has_index ? 1 : 0);
    };
    std::vector<std::uint32_t> counts(controls.size());
    std::size_t total = 0;
    for (std::size_t i = 0; i < controls.size(); ++i) total += counts[i] = count_For(i);
    properties_.reserve(total);
    // Every control except the root gets a Vb6Control; reserving keeps their addresses fixed for
    // control_At and Find.
    controls_.reserve(controls.size() - 1);
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const DesignerControl& c = controls[i];
        // Taken before emplacing, which is valid only because the vector never reallocates.
        Vb6Property* first = properties_.data() + properties_.size();
        if (i == 0)
            properties_.emplace_back(*this, Kind::ComponentName, &componentName);
        else
            properties_.emplace_back(*this, Kind::ControlName, &c);
        bool has_index = false;
        for (const DesignerProperty& p : form.properties(c)) {
            if (equal_Names(p.name(), "Name")) continue;
            if (equal_Names(p.name(), "Index")) has_index = true;
            properties_.emplace_back(*this, Kind::File, &p);
        }
        if (i > 0 && !has_index) properties_.emplace_back(*this, Kind::NoIndex, nullptr);
        if (i == 0)
            root_ = std::make_unique<Vb6Properties>(*this, nullptr, nullptr, first, counts[i]);
        else
            controls_.emplace_back(*this, c, first, counts[i]);
    }
}

VBControl* Vb6Control::Container() {
    // The parent is a designer index, and control_At maps 0, the root, and out-of-range indexes to
    // nullptr.
    return view_->control_At(c_->parent);
}

VBControl* DesignerView::Find(std::string_view name) {
    const std::size_t i = find_Position(controls_.size(), by_name_, name,
                                        [this](std::size_t k) { return controls_[k].name(); });
    return i < controls_.size() ? &controls_[i] : nullptr;
}

Vb6Properties& DesignerView::members_Of(const Vb6Property& block, const DesignerProperty& p) {
    // One list per parsed block property; unordered_map keeps element addresses across later
    // inserts, so lists already handed out stay valid.
    MemberList& m = members_[&p];
    if (!m.list) {
        const auto members = form_.members(p);
        m.items.reserve(members.size());
        for (const DesignerProperty& member : members)
            m.items.emplace_back(*this, Vb6Property::Kind::File, &member);
        // m.items is filled completely before the list takes its data(), and it never grows
        // afterwards.
        m.list = std::make_unique<Vb6Properties>(*this, nullptr, &block, m.items.data(),
                                                 static_cast<std::uint32_t>(m.items.size()));
    }
    return *m.list;
}

const Vb6Properties* DesignerView::list_Of(const Vb6Property* p) const {
    // The root is checked first, then each control, then the block lists, in linear time.
    if (root_ && root_->contains(p)) return root_.get();
    for (const Vb6Control& c : controls_)
        if (c.list()->contains(p)) return c.list();
    for (const auto& [key, m] : members_)
        if (m.list && m.list->contains(p)) return m.list.get();
    return nullptr;
}

}  // namespace QJ_Language_AddIn::vb6
