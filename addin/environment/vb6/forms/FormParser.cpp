// The one pass over a designer file's lines that builds a FormDesigner
// (docs/vb6-files.md, "Designer block").
#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "QJ_Language/Codepage.h"
#include "environment/vb6/forms/DesignerLexer.h"
#include "environment/vb6/forms/FormDesigner.h"
#include "environment/vb6/forms/FormDesignerData.h"
#include "qj/Ascii.h"
#include "qj/HashTable.h"
#include "qj/LineScan.h"

namespace QJ_Language_AddIn::vb6 {

namespace {

bool iequals(std::string_view a, std::string_view b) {
    return qj::equals_NoCase(a, b);
}

// Lookups of indexed property names ignore ASCII letter case; the names
// come from the file, so they hash with the process's seed.
struct CaseHash {
    // Each byte is lower-cased before hashing, so names that differ only in ASCII case hash alike.
    // CaseEq's case-blind comparison requires this of the map's hash.
    std::size_t operator()(std::string_view s) const {
        std::uint64_t h = qj::hash_Begin();
        for (char c : s) {
            const char lower = qj::ascii_Lower(c);
            h = qj::hash_Extend(h, std::string_view(&lower, 1));
        }
        return static_cast<std::size_t>(qj::hash_End(h));
    }
};
struct CaseEq {
    bool operator()(std::string_view a, std::string_view b) const { return qj::equals_NoCase(a, b); }
};

std::string_view trim(std::string_view s) {
    return qj::trim_SpacesAndTabs(s);
}

// The first position at or after i that is neither a space nor a tab (or s.size()).
std::size_t skip_SpacesAndTabs(std::string_view s, std::size_t i) {
    return qj::skip_SpacesAndTabs(s, i, s.size());
}

}  // namespace

// One pass over the lines of the file, up to the End of the root object.
class FormParser {
public:
    FormParser(std::string_view bytes, const QJ_Language::Codepage& cp, const SideFileLoader& loader,
               const std::string& fileName, const FormParseOptions& options)
        : bytes_(bytes), cp_(cp), loader_(loader), file_(fileName), options_(options) {
        // If the code page maps any byte below 128 to a different character, ASCII-looking bytes
        // cannot be copied unchanged as UTF-8. In that case every copy-as-is fast path is turned
        // off and all text is decoded.
        for (int b = 0; b < 128; ++b)
            if (cp.to_Unicode(static_cast<unsigned char>(b)) != static_cast<char32_t>(b))
                ascii_identity_ = false;
    }

    qj::Result<FormDesigner> run();

private:
    // An open Begin (control) or BeginProperty (block) whose properties are
    // gathered here and moved to the flat array when it closes, so that each
    // one's properties end up contiguous.
    struct Pending {
        // Index, in the scope's props, of the indexed property this element belongs to.
        std::uint32_t slot;
        // The element index written in the Name(i) line.
        std::uint32_t index;
        DesignerValue value;
    };
    struct Scope {
        // True for a BeginProperty scope, false for a Begin scope.
        bool block = false;
        std::uint32_t control = 0;  // controls index (control scope)
        std::uint32_t line = 0;
        DesignerProperty block_property;  // block scope: the Object property being built
        std::vector<DesignerProperty> props;
        std::vector<Pending> pending;  // elements of Name(i) lines
        struct Slot {
            std::uint32_t slot;  // in props
            std::uint32_t next;  // highest index seen + 1
        };
        // Maps an indexed property's base name to its slot. The key views the name stored in the
        // arena, and the map is cleared when the scope closes.
        std::unordered_map<std::string_view, Slot, CaseHash, CaseEq> indexed;
    };

    qj::Failure fail_At(qj::ErrorCategory cat, std::uint32_t line, std::string message) const {
        qj::Failure f = qj::fail(cat, std::move(message));
        f.file = file_;
        f.line = line;
        return f;
    }
    // Warnings go into the result and the parse continues. Fatal problems are built with fail_At
    // and returned instead.
    void warn(std::uint32_t line, std::string message) {
        qj::Failure f = fail_At(qj::ErrorCategory::Malformed, line, std::move(message));
        d().warnings.push_back(std::move(f));
    }
    FormDesigner::Data& d() { return *data_; }

    // Code-page bytes to UTF-8 in the arena; text and comment side by side.
    DesignerValue make_Value(ValueKind kind, std::string_view text, std::string_view comment = {});
    template <typename Size>
    const char* store_Name(std::string_view raw, Size& size, bool intern = true);
    void decode_To(std::string_view raw, std::string& out) const;
    bool is_Ascii(std::string_view raw) const { return ascii_identity_ && qj::is_Ascii(raw); }

    // Decoded text is at most 3 times the bytes: these keep sizes in range.
    static constexpr std::size_t kMaxComment = 20000;
    // 20000 bytes decode to at most 60000, which fits the 16-bit name_size and comment_size
    // fields.
    static constexpr std::size_t kMaxName = 20000;

    void parse_Header(std::string_view line, std::uint32_t no);
    qj::Status open_Control(std::string_view rest, std::uint32_t no);
    qj::Status open_Block(std::string_view rest, std::uint32_t no);
    // Begin and BeginProperty blocks nest this deep at most: far beyond any
    // designer the IDE writes, and it keeps a hostile file from making every
    // walk over the blocks (and the dotted member names) arbitrarily deep.
    static constexpr std::size_t kMaxNesting = 1000;
    // depth_ counts open Begin and BeginProperty scopes together.
    qj::Status check_Nesting(std::uint32_t no) const {
        if (depth_ < kMaxNesting) return qj::Ok{};
        return fail_At(qj::ErrorCategory::Malformed, no,
                       "blocks nested deeper than " + std::to_string(kMaxNesting) + " levels");
    }
    void close_Scope();
    void flush_Indexed(Scope& s);
    // `line` starts with no blank; its first word ends at `word_end`.
    qj::Status parse_Property(std::string_view line, std::size_t word_end, std::uint32_t no);
    qj::Status side_Reference(DesignerProperty& p, std::string_view base_name, bool dollar,
                              std::string_view file, std::string_view offset_hex, std::string_view written,
                              std::uint32_t no);
    const std::string* side_File(std::string_view name, std::uint32_t no, qj::Failure& why);
    DesignerValue unreadable(std::string_view written, std::uint32_t offset, qj::Failure why);

    Scope& top() { return stack_[depth_ - 1]; }

    std::string_view bytes_;
    const QJ_Language::Codepage& cp_;
    const SideFileLoader& loader_;
    const std::string& file_;
    const FormParseOptions& options_;
    bool ascii_identity_ = true;

    std::unique_ptr<FormDesigner::Data> data_ = std::make_unique<FormDesigner::Data>();
    std::vector<Scope> stack_;  // kept across closes so the scratch vectors keep their capacity
    // The number of open scopes. stack_ may hold more entries than this; later opens reuse them.
    std::size_t depth_ = 0;
    std::size_t gap_budget_ = 0;  // elements that may be invented for skipped indices
    std::string scratch_, scratch2_;

    struct Loaded {
        bool ok = false;
        std::string bytes;
        qj::Failure failure;
    };
    std::unordered_map<std::string, Loaded> side_files_;  // by lower-case name
    // Raw name bytes (views into the file) -> their stored text.
    struct NameSlot {
        // A view into bytes_, which stays valid for the whole parse.
        std::string_view raw;
        const char* text = nullptr;
        std::size_t size = 0;
    };
    static constexpr std::size_t kNameSlots = 512;
    // The cache is direct-mapped: each name hashes to one slot, and a new name landing there
    // replaces the old one.
    std::vector<NameSlot> names_ = std::vector<NameSlot>(kNameSlots);
};

void FormParser::decode_To(std::string_view raw, std::string& out) const {
    // Raw bytes are appended unchanged only when the code page keeps ASCII and no byte has its
    // high bit set; otherwise the code page decodes them.
    bool ascii = ascii_identity_;
    if (ascii)
        for (char c : raw)
            if (static_cast<unsigned char>(c) >= 0x80) {
                ascii = false;
                break;
            }
    if (ascii)
        out.append(raw);
    else
        cp_.decode_Append(raw, out);
}

DesignerValue FormParser::make_Value(ValueKind kind, std::string_view text, std::string_view comment) {
    // Comments are a word or two; a hostile one is cut so its size fits.
    if (comment.size() > kMaxComment) comment = comment.substr(0, kMaxComment);
    DesignerValue v;
    v.kind = kind;
    // ASCII text and comment are copied straight into one arena block. The comment sits right
    // after the text, which is how comment() finds it at data + size.
    if (is_Ascii(text) && is_Ascii(comment)) {
        char* p = d().arena.alloc(text.size() + comment.size());
        if (!text.empty()) std::memcpy(p, text.data(), text.size());
        if (!comment.empty()) std::memcpy(p + text.size(), comment.data(), comment.size());
        v.data = p;
        v.size = static_cast<std::uint32_t>(text.size());
        v.comment_size = static_cast<std::uint16_t>(comment.size());
        return v;
    }
    // Otherwise both are decoded back to back into scratch2_ and stored together. text_size marks
    // where the decoded comment starts.
    scratch2_.clear();
    cp_.decode_Append(text, scratch2_);
    const std::size_t text_size = scratch2_.size();
    cp_.decode_Append(comment, scratch2_);
    v.data = d().arena.store(scratch2_);
    v.size = static_cast<std::uint32_t>(text_size);
    v.comment_size = static_cast<std::uint16_t>(scratch2_.size() - text_size);
    return v;
}

template <typename Size>
const char* FormParser::store_Name(std::string_view raw, Size& size, bool intern) {
    // Truncation happens before the cache lookup, so a cut name is cached under its cut bytes.
    if (raw.size() > kMaxName) raw = raw.substr(0, kMaxName);
    // Property names and class names repeat on every control: keep one copy,
    // found through a small direct-mapped cache (a miss only costs a copy).
    NameSlot* slot = nullptr;
    if (intern && !raw.empty()) {
        // Hashed from the length and the first and last eight bytes: a
        // collision only costs a copy.
        std::uint64_t a = 0, b = 0;
        const std::size_t n = raw.size();
        // Names shorter than 8 bytes fill a from the front and leave b zero. For lengths 8 to 15
        // the two loads overlap.
        if (n >= 8) {
            std::memcpy(&a, raw.data(), 8);
            std::memcpy(&b, raw.data() + n - 8, 8);
        } else {
            std::memcpy(&a, raw.data(), n);
        }
        std::uint64_t h = a * 0x9E3779B97F4A7C15ULL ^ (b + n) * 0xC2B2AE3D27D4EB4FULL;
        h ^= h >> 32;
        // A hit requires the slot's raw bytes to equal these exactly, so a hash collision never
        // returns the wrong name.
        slot = &names_[static_cast<std::size_t>(h ^ (h >> 15)) % kNameSlots];
        if (slot->raw.size() == raw.size() && std::memcmp(slot->raw.data(), raw.data(), raw.size()) == 0) {
            size = static_cast<Size>(slot->size);
            return slot->text;
        }
    }
    // On a miss the text is stored, decoded unless it is plain ASCII. When interning, it also
    // replaces whatever the slot held.
    const char* p;
    std::size_t n;
    if (is_Ascii(raw)) {
        p = d().arena.store(raw);
        n = raw.size();
    } else {
        scratch2_.clear();
        cp_.decode_Append(raw, scratch2_);
        p = d().arena.store(scratch2_);
        n = scratch2_.size();
    }
    if (slot) *slot = NameSlot{raw, p, n};
    size = static_cast<Size>(n);
    return p;
}

void FormParser::parse_Header(std::string_view line, std::uint32_t no) {
    const std::string_view t = trim(line);
    if (t.empty()) return;
    // The keyword is matched as a prefix, ignoring case: "VERSION 5.00" gives version "5.00".
    if (t.size() >= 7 && iequals(t.substr(0, 7), "VERSION")) {
        d().version = std::string(trim(t.substr(7)));
        return;
    }
    if (t.size() >= 6 && iequals(t.substr(0, 6), "Object")) {
        std::string_view r = trim(t.substr(6));
        if (!r.empty() && r.front() == '=') {
            r = trim(r.substr(1));
            // "ref"; "file" or, as project files write it, ref; file
            std::string_view ref = r, file;
            // Example: "{GUID}#2.0#0"; "MSCOMCTL.OCX" splits at the ';' into a reference and a
            // file. With no ';', the whole text is the reference and the file stays empty.
            if (const auto semi = r.find(';'); semi != std::string_view::npos) {
                ref = trim(r.substr(0, semi));
                file = trim(r.substr(semi + 1));
            }
            // Quotes are removed only when both ends have one, so the unquoted spelling used by
            // project files passes through unchanged.
            auto unquote = [](std::string_view s) {
                if (s.size() >= 2 && s.front() == '"' && s.back() == '"') s = s.substr(1, s.size() - 2);
                return s;
            };
            ObjectLine o;
            decode_To(unquote(ref), o.reference);
            decode_To(unquote(file), o.file);
            o.line = no;
            d().objects.push_back(std::move(o));
            return;
        }
    }
    // Any other non-blank line before the first Begin is kept only as a warning.
    warn(no, "line before the designer block not understood");
}

qj::Status FormParser::open_Control(std::string_view rest, std::uint32_t no) {
    rest = trim(rest);
    // The type is the first word. The name is everything after it, trimmed, so the name may
    // contain blanks.
    std::size_t sp = 0;
    while (sp < rest.size() && !qj::is_SpaceOrTab(rest[sp])) ++sp;
    const std::string_view type = rest.substr(0, sp);
    const std::string_view name = trim(rest.substr(sp));
    // A missing type is fatal; a missing name is only a warning.
    if (type.empty()) return fail_At(qj::ErrorCategory::Malformed, no, "Begin without a control type");
    if (auto deep = check_Nesting(no); !deep) return deep;
    if (name.empty()) warn(no, "Begin " + std::string(type) + " without a control name");

    DesignerControl c;
    c.type_data = store_Name(type, c.type_size);
    // Control names differ from control to control, so they bypass the intern cache.
    c.name_data = store_Name(name, c.name_size, false);
    c.line = no;
    c.depth = 0;
    // The nearest enclosing control; a Begin inside a BeginProperty block
    // is not something the designer writes.
    if (depth_ > 0) {
        if (top().block)
            return fail_At(qj::ErrorCategory::Malformed, no,
                           "Begin inside BeginProperty " + std::string(top().block_property.name()) +
                               " (line " + std::to_string(top().line) + ") before its EndProperty");
        // The parent is the control of the innermost scope. Depth is one more than the parent's;
        // the root stays at 0.
        c.parent = top().control;
        c.depth = d().controls[c.parent].depth + 1;
    }
    const auto index = static_cast<std::uint32_t>(d().controls.size());
    // The control is appended before any of its children, which gives the pre-order that
    // controls() promises. Its end and its property range are filled in by close_Scope.
    d().controls.push_back(c);

    // Scopes beyond the current depth are reused so their vectors keep capacity. A new scope is
    // added only when nesting goes deeper than it has before.
    if (stack_.size() <= depth_) stack_.emplace_back();
    Scope& s = stack_[depth_++];
    s.block = false;
    s.control = index;
    s.line = no;
    return qj::Ok{};
}

qj::Status FormParser::open_Block(std::string_view rest, std::uint32_t no) {
    if (auto deep = check_Nesting(no); !deep) return deep;
    rest = trim(rest);
    std::size_t sp = 0;
    while (sp < rest.size() && !qj::is_SpaceOrTab(rest[sp])) ++sp;
    const std::string_view name = rest.substr(0, sp);
    // Whatever follows the name becomes the Object value's text.
    const std::string_view klass = trim(rest.substr(sp));
    if (name.empty()) warn(no, "BeginProperty without a property name");

    DesignerProperty p;
    p.name_data = store_Name(name, p.name_size);
    p.line = no;
    // The block's own property is held in the scope and reaches its parent only when EndProperty
    // closes the block.
    p.value = make_Value(ValueKind::Object, klass);

    if (stack_.size() <= depth_) stack_.emplace_back();
    Scope& s = stack_[depth_++];
    s.block = true;
    s.line = no;
    s.block_property = p;
    return qj::Ok{};
}

void FormParser::flush_Indexed(Scope& s) {
    if (s.pending.empty()) return;
    auto& elements = d().elements;
    // Sorting groups each indexed property's elements by slot and orders them by index. Because
    // the sort is stable, two lines with the same index stay in file order, so the later one
    // overwrites the earlier.
    std::stable_sort(s.pending.begin(), s.pending.end(), [](const Pending& a, const Pending& b) {
        return a.slot != b.slot ? a.slot < b.slot : a.index < b.index;
    });
    // Example: Tab(0), Tab(2), Tab(2) give element 0, an empty string for index 1, then element 2.
    // The second Tab(2) replaces element 2. first points at element 0's entry, and count is 3.
    for (std::size_t i = 0; i < s.pending.size();) {
        DesignerProperty& p = s.props[s.pending[i].slot];
        p.first = static_cast<std::uint32_t>(elements.size());
        std::uint32_t next = 0;
        std::size_t j = i;
        for (; j < s.pending.size() && s.pending[j].slot == s.pending[i].slot; ++j) {
            const Pending& e = s.pending[j];
            if (e.index < next) {  // the same index twice: the later line wins
                elements.back() = e.value;
                continue;
            }
            // Empty String values fill skipped indices. Their cost was already charged to
            // gap_budget_ in parse_Property.
            for (; next < e.index; ++next) {
                DesignerValue empty;
                empty.kind = ValueKind::String;
                empty.data = "";
                elements.push_back(empty);
            }
            elements.push_back(e.value);
            ++next;
        }
        p.count = next;
        i = j;
    }
    s.pending.clear();
}

void FormParser::close_Scope() {
    Scope& s = top();
    // Elements are flushed first so that each indexed property's first and count are set before
    // the properties are copied out.
    flush_Indexed(s);
    auto& props = d().properties;
    const auto first = static_cast<std::uint32_t>(props.size());
    // The scope's properties land contiguously at the end of the shared array, after those of any
    // nested scope that closed earlier.
    props.insert(props.end(), s.props.begin(), s.props.end());
    const auto count = static_cast<std::uint32_t>(s.props.size());
    s.props.clear();
    s.indexed.clear();
    const bool block = s.block;
    // These fields are copied before depth_ drops, because top() then refers to the parent scope.
    DesignerProperty block_property = s.block_property;
    const std::uint32_t control = s.control;
    --depth_;
    // A block opens only inside a control, so a parent scope exists. The block becomes an Object
    // property of that parent, with the range just written as its members.
    if (block) {
        block_property.first = first;
        block_property.count = count;
        top().props.push_back(block_property);
    } else {
        DesignerControl& c = d().controls[control];
        c.first_property = first;
        c.property_count = count;
        // Every descendant was appended while this control was open, so the current size is the
        // index just past its last descendant.
        c.end = static_cast<std::uint32_t>(d().controls.size());
    }
}

DesignerValue FormParser::unreadable(std::string_view written, std::uint32_t offset, qj::Failure why) {
    // aux ends up as the index of the failure pushed below, which FormDesigner::failure uses to
    // find it.
    DesignerValue v = make_Value(ValueKind::Unreadable, written);
    v.aux = offset;
    v.aux = static_cast<std::uint32_t>(d().warnings.size());
    d().warnings.push_back(std::move(why));
    return v;
}

const std::string* FormParser::side_File(std::string_view name, std::uint32_t no, qj::Failure& why) {
    std::string key(name);
    // Side files are cached under their ASCII-lower-cased name, so spellings that differ only in
    // case are loaded once.
    for (char& c : key) c = qj::ascii_Lower(c);
    auto it = side_files_.find(key);
    if (it == side_files_.end()) {
        Loaded l;
        // Without a loader, every side file fails with an Io failure.
        qj::Result<std::string> r =
            loader_ ? loader_(std::string(name))
                    : qj::Result<std::string>(qj::fail(qj::ErrorCategory::Io, "no side files"));
        if (r) {
            l.ok = true;
            l.bytes = std::move(r.value());
        } else {
            l.failure = r.error();
            if (l.failure.file.empty()) l.failure.file = std::string(name);
        }
        it = side_files_.emplace(std::move(key), std::move(l)).first;
    }
    if (it->second.ok) return &it->second.bytes;
    // The cached failure keeps its original message, and each reference gets a copy that names its
    // own line.
    why = it->second.failure;
    why.message =
        "side file not readable (" + why.message + "), referenced at " + file_ + ":" + std::to_string(no);
    return nullptr;
}

qj::Status FormParser::side_Reference(DesignerProperty& p, std::string_view base_name, bool dollar,
                                      std::string_view file, std::string_view offset_hex,
                                      std::string_view written, std::uint32_t no) {
    const std::string side_name(file);
    std::uint64_t offset = 0;
    // offset_hex holds only hex digits, as parse_Property collected them. Example: "0000" gives 0
    // and "1A3" gives 419.
    for (char c : offset_hex) offset = (offset << 4) | static_cast<std::uint64_t>(qj::hex_Digit(c));
    const auto where = [&] {
        return " (" + std::string(p.name()) + " at " + file_ + ":" + std::to_string(no) + ")";
    };

    // In strict mode the failure ends the parse. Otherwise the property keeps the written
    // reference as an Unreadable value, and the failure becomes a warning.
    auto give_Up = [&](qj::Failure why) -> qj::Status {
        if (options_.strict_SideFiles) return why;
        p.value = unreadable(written, static_cast<std::uint32_t>(offset), std::move(why));
        return qj::Ok{};
    };

    // More than 8 hex digits cannot fit in the 32-bit aux that records the offset.
    if (offset_hex.size() > 8) {
        qj::Failure f = qj::fail(qj::ErrorCategory::Malformed,
                                 "side-file offset " + std::string(offset_hex) + " too large" + where());
        f.file = side_name;
        return give_Up(std::move(f));
    }
    qj::Failure why;
    const std::string* side = side_File(file, no, why);
    if (side == nullptr) return give_Up(std::move(why));

    auto tell = [&](qj::Failure f) {
        f.message += where();
        return f;
    };
    // A $"file":offset value is always read as a $-string record, whatever the control.
    if (dollar) {
        auto r = read_SideFileString(*side, offset, side_name);
        if (!r) return give_Up(tell(r.error()));
        p.value = make_Value(ValueKind::String, r.value());
        return qj::Ok{};
    }
    // Text and List/ItemData records have their layouts only on the
    // intrinsic controls (TextBox, ListBox, ComboBox); the same names on an
    // OCX, a user control or inside a property block are that control's own
    // stream.
    const Scope& owner = top();
    // Inside a BeginProperty block owner_type stays empty, so the Text and List layouts never
    // apply there.
    const std::string_view owner_type = owner.block ? std::string_view{} : d().controls[owner.control].type();
    const bool intrinsic = owner_type.size() > 3 && iequals(owner_type.substr(0, 3), "VB.");
    if (intrinsic && iequals(base_name, "Text")) {
        auto r = read_SideFileText(*side, offset, side_name);
        if (!r) return give_Up(tell(r.error()));
        p.value = make_Value(ValueKind::String, r.value());
        return qj::Ok{};
    }
    if (intrinsic && (iequals(base_name, "List") || iequals(base_name, "ItemData"))) {
        auto r = read_SideFileList(*side, offset, side_name);
        if (!r) return give_Up(tell(r.error()));
        const bool numbers = iequals(base_name, "ItemData");
        // The list becomes an indexed property directly: its elements are appended to the flat
        // array here rather than queued, and parse_Property then adds the property as it is.
        p.indexed = true;
        p.first = static_cast<std::uint32_t>(d().elements.size());
        p.count = static_cast<std::uint32_t>(r.value().size());
        for (const std::string& item : r.value()) {
            // Item data is stored as decimal text; the IDE shows numbers.
            const ValueKind k = numbers && looks_Numeric(item) ? ValueKind::Number : ValueKind::String;
            d().elements.push_back(make_Value(k, item));
        }
        return qj::Ok{};
    }
    // Pictures and control streams: only check that the record is there.
    if (offset >= side->size()) {
        qj::Failure f =
            qj::fail(qj::ErrorCategory::Truncated, "record offset past the end of the side file (size " +
                                                       std::to_string(side->size()) + ")" + where());
        f.file = side_name;
        f.offset = offset;
        return give_Up(std::move(f));
    }
    p.value = make_Value(ValueKind::Binary, written);
    // aux keeps the record's offset, which the check above has shown lies inside the side file.
    p.value.aux = static_cast<std::uint32_t>(offset);
    return qj::Ok{};
}

qj::Status FormParser::parse_Property(std::string_view line, std::size_t word_end, std::uint32_t no) {
    const auto eq = line.find('=');
    if (eq == std::string_view::npos) {
        warn(no, "line in the designer block not understood");
        return qj::Ok{};
    }
    // Usually "Name", then the blanks that align the "=".
    std::string_view name = word_end >= eq                             ? line.substr(0, eq)
                            : skip_SpacesAndTabs(line, word_end) == eq ? line.substr(0, word_end)
                                                                       : trim(line.substr(0, eq));
    std::string_view rest = line.substr(eq + 1);
    rest.remove_prefix(skip_SpacesAndTabs(rest, 0));

    // Name(i): one indexed property, element i.
    std::string_view base = name;
    std::optional<std::uint32_t> element;
    // Example: "List(3)" gives base "List" and element 3. "(3)" has an empty base, and
    // "Tab(123456)" has more than 5 digits, so both stay plain names. The 5-digit limit keeps i at
    // most 99999.
    if (name.size() >= 3 && name.back() == ')') {
        const auto open = name.rfind('(');
        const std::string_view digits = open == std::string_view::npos
                                            ? std::string_view{}
                                            : name.substr(open + 1, name.size() - open - 2);
        if (!digits.empty() && digits.size() <= 5 &&
            std::all_of(digits.begin(), digits.end(), qj::is_Digit) && !trim(name.substr(0, open)).empty()) {
            std::uint32_t i = 0;
            for (char c : digits) i = i * 10 + static_cast<std::uint32_t>(c - '0');
            base = trim(name.substr(0, open));
            element = i;
        }
    }
    // A property's own name without "Object." decides the side-file layout.
    std::string_view own = base;
    // Example: "Object.ToolTipText" gives "ToolTipText".
    if (const auto dot = own.rfind('.'); dot != std::string_view::npos) own = own.substr(dot + 1);

    DesignerProperty p;
    p.line = no;
    // The stored name keeps any "(i)". An indexed element uses only this p's value; its name comes
    // from the slot created below.
    p.name_data = store_Name(name, p.name_size);

    std::string_view comment;
    const bool dollar = rest.size() >= 2 && rest[0] == '$' && rest[1] == '"';
    if (dollar || (!rest.empty() && rest[0] == '"')) {
        // A doubled quote becomes one quote. A missing closing quote takes the rest of the line
        // and warns.
        std::size_t i = dollar ? 2 : 1;
        scratch_.clear();
        bool closed = false;
        while (i < rest.size()) {
            const auto q = rest.find('"', i);
            if (q == std::string_view::npos) {
                scratch_.append(rest.substr(i));
                i = rest.size();
                break;
            }
            scratch_.append(rest.substr(i, q - i));
            if (q + 1 < rest.size() && rest[q + 1] == '"') {
                scratch_ += '"';
                i = q + 2;
                continue;
            }
            i = q + 1;
            closed = true;
            break;
        }
        if (!closed) warn(no, "string value without its closing quote");
        std::string_view after = rest.substr(i);
        // "file.frx":OFFSET
        std::size_t h = 1;
        // A ':' right after the closing quote, followed by at least one hex digit, makes the value
        // a side-file reference. h ends just past the last hex digit.
        if (closed && !after.empty() && after[0] == ':')
            while (h < after.size() && qj::hex_Digit(after[h]) >= 0) ++h;
        const bool reference = closed && h > 1;
        // After the string or reference, an apostrophe starts a comment. Any other text is warned
        // about and dropped.
        const std::string_view tail = trim(after.substr(reference ? h : 0));
        if (!tail.empty() && tail[0] == '\'') {
            comment = trim(tail.substr(1));
        } else if (!tail.empty()) {
            warn(no, "text after the value ignored");
        }
        if (reference) {
            // The written reference spans from the optional '$' through the last hex digit, for
            // example $"frmMain.frx":0000. offset_hex is the digits between ':' and h.
            const std::string file = scratch_;
            if (auto st =
                    side_Reference(p, own, dollar, file, after.substr(1, h - 1), rest.substr(0, i + h), no);
                !st)
                return st.error();
        } else {
            // A $ string without a reference is still kept as a String value, with a warning.
            if (dollar) warn(no, "$ string without a side-file offset");
            p.value = make_Value(ValueKind::String, scratch_, comment);
        }
    } else {
        std::string_view v = rest;
        // For unquoted values, everything after the first apostrophe is the comment. "BorderStyle
        // = 1 'Fixed Single" gives Number "1" with comment "Fixed Single".
        if (const auto q = v.find('\''); q != std::string_view::npos) {
            comment = trim(v.substr(q + 1));
            v = v.substr(0, q);
        }
        v = trim(v);
        // The numeric test runs first, then the colour test. Anything else, such as ^N, stays a
        // Token.
        const ValueKind k = looks_Numeric(v)  ? ValueKind::Number
                            : looks_Colour(v) ? ValueKind::Colour
                                              : ValueKind::Token;
        p.value = make_Value(k, v, comment);
    }

    Scope& s = top();
    // Plain properties, and indexed ones already filled from a side-file list, go straight into
    // the scope in file order.
    if (!element || p.indexed) {
        s.props.push_back(p);
        return qj::Ok{};
    }
    // Elements invented for skipped indices are charged against a budget of
    // the input size, so hostile indices cannot blow up memory.
    auto found = s.indexed.find(base);
    const std::uint32_t next = found == s.indexed.end() ? 0 : found->second.next;
    // gap counts only the indices skipped beyond the highest one seen so far, so lower or repeated
    // indices cost nothing. Example: in a 40000-byte file, a first "List(50000)" needs 50000, more
    // than the budget, so it is kept as a plain property named "List(50000)".
    const std::size_t gap = *element > next ? *element - next : 0;
    if (gap > gap_budget_) {
        warn(no, "index of " + std::string(name) + " too large; kept as a plain property");
        s.props.push_back(p);
        return qj::Ok{};
    }
    gap_budget_ -= gap;
    std::uint32_t slot;
    // The first Name(i) line of a base creates the indexed property at that line's position in
    // props. Later lines only raise next and queue their values.
    if (found == s.indexed.end()) {
        DesignerProperty ip;
        ip.line = no;
        ip.indexed = true;
        ip.name_data = store_Name(base, ip.name_size);
        slot = static_cast<std::uint32_t>(s.props.size());
        s.props.push_back(ip);
        s.indexed.emplace(ip.name(), Scope::Slot{slot, *element + 1});
    } else {
        slot = found->second.slot;
        found->second.next = std::max(next, *element + 1);
    }
    // The value waits in pending until the scope closes, when flush_Indexed lays out the elements.
    s.pending.push_back({slot, *element, p.value});
    return qj::Ok{};
}

qj::Result<FormDesigner> FormParser::run() {
    std::size_t pos = 0;
    // A leading UTF-8 byte order mark is skipped.
    if (bytes_.size() >= 3 && bytes_.substr(0, 3) == "\xEF\xBB\xBF") pos = 3;
    // The budget for invented elements equals the file's size in bytes.
    gap_budget_ = bytes_.size();
    std::uint32_t no = 0;
    bool started = false;
    while (pos < bytes_.size()) {
        const std::size_t start = pos;
        const std::size_t end = qj::find_LineEnd(bytes_, start);
        pos = end;
        // pos moves past the line ending: two bytes for CR LF, one for a lone LF or CR.
        if (pos < bytes_.size()) {
            if (bytes_[pos] == '\r' && pos + 1 < bytes_.size() && bytes_[pos + 1] == '\n')
                pos += 2;
            else
                ++pos;
        }
        ++no;
        std::string_view line = bytes_.substr(start, end - start);
        line.remove_prefix(skip_SpacesAndTabs(line, 0));

        // The keyword is the first word, unless "=" follows (a property of that name).
        const std::size_t w = find_SpaceOrTab(line, 0);
        const std::string_view word = line.substr(0, w);
        const std::string_view rest = line.substr(w);
        bool keyword = false;
        // The lengths 3, 5, 11 and 13 are those of the four keywords; a word of any other length
        // is never a keyword. A keyword followed by '=' is a property of that name instead.
        if (w == 3 || w == 5 || w == 11 || w == 13) {  // End, Begin, EndProperty, BeginProperty
            const std::size_t k = skip_SpacesAndTabs(rest, 0);
            keyword = k == rest.size() || rest[k] != '=';
        }

        // Begin opens a control at any depth; open_Control itself rejects one inside a block.
        if (keyword && iequals(word, "Begin")) {
            started = true;
            if (auto s = open_Control(rest, no); !s) return s.error();
            continue;
        }
        // Lines before the first Begin belong to the header. A closing keyword or a BeginProperty
        // there is fatal.
        if (!started) {
            if (keyword &&
                (iequals(word, "End") || iequals(word, "EndProperty") || iequals(word, "BeginProperty")))
                return fail_At(qj::ErrorCategory::Malformed, no,
                               std::string(word) + " before the designer's Begin");
            parse_Header(line, no);
            continue;
        }
        if (keyword && iequals(word, "BeginProperty")) {
            if (auto st = open_Block(rest, no); !st) return st.error();
            continue;
        }
        if (keyword && iequals(word, "EndProperty")) {
            // EndProperty must close a block and End must close a control. A mismatch is fatal and
            // names the open scope and its line.
            if (!top().block)
                return fail_At(qj::ErrorCategory::Malformed, no,
                               "EndProperty without BeginProperty inside Begin " +
                                   std::string(d().controls[top().control].type()) + " " +
                                   std::string(d().controls[top().control].name()) + " (line " +
                                   std::to_string(top().line) + ")");
            close_Scope();
            continue;
        }
        if (keyword && iequals(word, "End")) {
            if (top().block)
                return fail_At(qj::ErrorCategory::Malformed, no,
                               "End inside BeginProperty " + std::string(top().block_property.name()) +
                                   " (line " + std::to_string(top().line) + ") before its EndProperty");
            close_Scope();
            // Closing the root ends the parse. end_line is the End line's 1-based number, which
            // equals the 0-based index of the line after it; end_offset lies just past its line
            // ending. Bytes after it are not read.
            if (depth_ == 0) {
                d().end_line = no;
                d().end_offset = pos;
                // Many designers stay open at once: give back the growth slack.
                d().controls.shrink_to_fit();
                d().properties.shrink_to_fit();
                d().elements.shrink_to_fit();
                return FormDesigner(std::move(data_));
            }
            continue;
        }
        if (line.empty()) continue;
        if (auto s = parse_Property(line, w, no); !s) return s.error();
    }
    if (!started)
        return fail_At(qj::ErrorCategory::Malformed, no == 0 ? 1 : no, "no Begin line: not a form-like file");
    // Reaching the end with scopes still open means the file is truncated. The message names the
    // innermost open scope.
    const Scope& open = top();
    std::string what = open.block ? "BeginProperty " + std::string(open.block_property.name())
                                  : "Begin " + std::string(d().controls[open.control].type()) + " " +
                                        std::string(d().controls[open.control].name());
    return fail_At(qj::ErrorCategory::Truncated, open.line,
                   "file ends before the End" + std::string(open.block ? "Property" : "") + " of " + what);
}

qj::Result<FormDesigner> parse_FormDesigner(std::string_view bytes, const QJ_Language::Codepage& cp,
                                            const SideFileLoader& loadSideFile, const std::string& fileName,
                                            const FormParseOptions& options) {
    // The parser keeps references to every argument, but only for the length of this call.
    FormParser parser(bytes, cp, loadSideFile, fileName, options);
    return parser.run();
}

}  // namespace QJ_Language_AddIn::vb6
