/*
 * Provides the accessors of a parsed designer. Every record lives in FormDesigner::Data's flat
 * arrays, and each accessor turns an index range stored in a control or property into a span over
 * one of those arrays. DesignerValue::number converts the text of Number and Colour values only
 * when asked. Name lookups scan a span linearly and ignore letter case.
 */
#include "environment/vb6/forms/FormDesigner.h"

#include <charconv>

#include "environment/vb6/forms/DesignerLexer.h"
#include "environment/vb6/forms/FormDesignerData.h"
#include "qj/Ascii.h"

namespace QJ_Language_AddIn::vb6 {

std::optional<double> DesignerValue::number() const {
    const std::string_view s = text();
    if (kind == ValueKind::Number) {
        std::string_view t = s;
        // std::from_chars rejects a leading '+', so it is dropped first. The whole text must be
        // consumed, and out-of-range values such as 1E+999 give nullopt.
        if (!t.empty() && t.front() == '+') t.remove_prefix(1);
        double d = 0;
        const auto r = std::from_chars(t.data(), t.data() + t.size(), d);
        if (r.ec == std::errc() && r.ptr == t.data() + t.size()) return d;
        return std::nullopt;
    }
    if (kind == ValueKind::Colour) {
        std::uint32_t v = 0;
        // Skips "&H" and stops at the first non-hex character, the optional trailing '&'.
        // looks_Colour allowed at most 8 digits, so v fits in 32 bits. Example: &H8000000F& gives
        // 0x8000000F, read as the signed value -2147483633.
        for (char c : s.substr(2)) {
            const int h = qj::hex_Digit(c);
            if (h < 0) break;
            v = (v << 4) | static_cast<std::uint32_t>(h);
        }
        return static_cast<double>(static_cast<std::int32_t>(v));
    }
    return std::nullopt;
}

FormDesigner::FormDesigner() : d_(std::make_unique<Data>()) {}
FormDesigner::FormDesigner(std::unique_ptr<Data> data) : d_(std::move(data)) {}
// The move operations and the destructor are defined here, where Data is complete, because
// std::unique_ptr needs the complete type to destroy what it owns.
FormDesigner::FormDesigner(FormDesigner&&) noexcept = default;
FormDesigner& FormDesigner::operator=(FormDesigner&&) noexcept = default;
FormDesigner::~FormDesigner() = default;

const std::string& FormDesigner::version() const {
    return d_->version;
}
const std::vector<ObjectLine>& FormDesigner::objects() const {
    return d_->objects;
}
std::span<const DesignerControl> FormDesigner::controls() const {
    return d_->controls;
}

// first_property and property_count are set when the control's scope closes, which makes its
// properties one contiguous run of the shared array.
std::span<const DesignerProperty> FormDesigner::properties(const DesignerControl& c) const {
    return std::span<const DesignerProperty>(d_->properties).subspan(c.first_property, c.property_count);
}
std::span<const DesignerProperty> FormDesigner::members(const DesignerProperty& p) const {
    // Only a BeginProperty block has members. An indexed property's first and count index elements
    // instead, so it gets an empty span here.
    if (p.indexed || p.value.kind != ValueKind::Object) return {};
    return std::span<const DesignerProperty>(d_->properties).subspan(p.first, p.count);
}
std::span<const DesignerValue> FormDesigner::elements(const DesignerProperty& p) const {
    if (!p.indexed) return {};
    return std::span<const DesignerValue>(d_->elements).subspan(p.first, p.count);
}

namespace {
// Returns the first match in file order. An indexed property matches by its name without the
// index.
const DesignerProperty* find_In(std::span<const DesignerProperty> props, std::string_view name) {
    for (const DesignerProperty& p : props)
        if (qj::equals_NoCase(p.name(), name)) return &p;
    return nullptr;
}
}  // namespace

const DesignerProperty* FormDesigner::find(const DesignerControl& c, std::string_view name) const {
    return find_In(properties(c), name);
}
const DesignerProperty* FormDesigner::find_Member(const DesignerProperty& p, std::string_view name) const {
    return find_In(members(p), name);
}

// An Unreadable value's aux is an index into warnings. Any other kind, or an index out of range,
// gives nullptr.
const qj::Failure* FormDesigner::failure(const DesignerValue& v) const {
    if (v.kind != ValueKind::Unreadable || v.aux >= d_->warnings.size()) return nullptr;
    return &d_->warnings[v.aux];
}

const std::vector<qj::Failure>& FormDesigner::warnings() const {
    return d_->warnings;
}
std::uint32_t FormDesigner::designer_EndLine() const {
    return d_->end_line;
}
std::size_t FormDesigner::designer_EndOffset() const {
    return d_->end_offset;
}

}  // namespace QJ_Language_AddIn::vb6
