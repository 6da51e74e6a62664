#pragma once
// Reader of the designer block of VB6 form-like files (.frm, .ctl, .pag,
// .dob, .dsr) and of the records of their binary side files (.frx, .ctx,
// .pgx, .dox, .dsx). Read-only: the designer bytes are written back verbatim
// by the project code, so this only has to expose what the IDE's designer
// shows (controls in order, their properties and values).
//
// The formats are described in docs/vb6-files.md ("Designer block", "Side
// files").
//
// Storage is compact on purpose (a project of thousands of forms is opened
// at once): every text lives in one arena owned by FormDesigner, and the
// records below refer to it; controls, properties and elements sit in flat
// arrays and refer to each other by index ranges.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "qj/Result.h"

namespace QJ_Language {
class Codepage;
}

namespace QJ_Language_AddIn::vb6 {

enum class ValueKind : std::uint8_t {
    String,      // "..." inline (doubled quotes undone) or a side-file text record
    Number,      // 3195, -1, 8.25 (text() as written; comment() e.g. "True")
    Colour,      // &H8000000C& (text() as written)
    Token,       // any other unquoted value: ^N, ^{F12}, ...
    Object,      // a BeginProperty block (Font, Buttons, ...): see FormDesigner::members
    Binary,      // a side-file record that is not text (picture, control stream)
    Unreadable,  // a side-file reference that could not be read: FormDesigner::failure
};

// One value. The IDE reads only String values as text; every other kind
// fails when read as a string (callers use that as a test).
struct DesignerValue {
    const char* data = nullptr;  // arena: text, then comment
    std::uint32_t size = 0;      // bytes of text()
    // Binary: byte offset of the side-file record. Unreadable: index of its
    // failure (use FormDesigner::failure).
    std::uint32_t aux = 0;
    std::uint16_t comment_size = 0;
    ValueKind kind = ValueKind::Token;

    // UTF-8. String: the string itself. Number/Colour/Token: as written.
    // Object: what follows the block name ("{GUID}" or empty).
    // Binary/Unreadable: the reference as written ("frmMain.frx":0000).
    [[nodiscard]] std::string_view text() const { return {data, size}; }
    // The comment written after the value, without the quote: "True".
    [[nodiscard]] std::string_view comment() const { return {data + size, comment_size}; }
    [[nodiscard]] bool is_Text() const { return kind == ValueKind::String; }
    // Number and Colour values (colours as the signed 32-bit Long the IDE
    // shows: &H8000000F& -> -2147483633); nothing for other kinds.
    [[nodiscard]] std::optional<double> number() const;
};

struct DesignerProperty {
    const char* name_data = nullptr;
    std::uint16_t name_size = 0;
    bool indexed = false;
    std::uint32_t line = 0;   // 1-based line of the (first) property line
    std::uint32_t first = 0;  // indexed: into elements(); Object: into members()
    std::uint32_t count = 0;
    DesignerValue value;  // plain property; Object for a block; unused when indexed

    // "Caption", "Object.ToolTipText", "TabCaption" (index removed when indexed)
    [[nodiscard]] std::string_view name() const { return {name_data, name_size}; }
};

// A designer object: the form/control itself (controls()[0]) or a control.
struct DesignerControl {
    const char* type_data = nullptr;  // "VB.Form", "MSComctlLib.Toolbar", "{GUID}"
    const char* name_data = nullptr;
    std::uint32_t type_size = 0;
    std::uint32_t name_size = 0;
    std::uint32_t line = 0;             // 1-based line of its Begin
    std::uint32_t parent = UINT32_MAX;  // index in controls(); root has none
    std::uint32_t end = 0;              // index after its last descendant
    std::uint32_t depth = 0;            // root 0
    std::uint32_t first_property = 0;   // into FormDesigner's property array
    std::uint32_t property_count = 0;

    [[nodiscard]] std::string_view type() const { return {type_data, type_size}; }
    [[nodiscard]] std::string_view name() const { return {name_data, name_size}; }
};

// "Object = "{GUID}#2.0#0"; "MSCOMCTL.OCX"" -> reference "{GUID}#2.0#0",
// file "MSCOMCTL.OCX"; "Object = "*\A..\Ctl.vbp"" -> file empty.
struct ObjectLine {
    std::string reference;
    std::string file;
    std::uint32_t line = 0;
};

class FormDesigner {
public:
    FormDesigner();
    FormDesigner(FormDesigner&&) noexcept;
    FormDesigner& operator=(FormDesigner&&) noexcept;
    ~FormDesigner();

    // "5.00" from the VERSION line (empty if the file has none).
    [[nodiscard]] const std::string& version() const;
    [[nodiscard]] const std::vector<ObjectLine>& objects() const;

    // Every designer object in file order (pre-order): [0] is the root, the
    // children of a control c are at c+1 .. c.end, each child's next sibling
    // at child.end. This is also the order of the IDE's control collection
    // (without the root).
    [[nodiscard]] std::span<const DesignerControl> controls() const;
    [[nodiscard]] const DesignerControl& root() const { return controls().front(); }

    // A control's properties in file order; indexed "Name(i)" lines are one
    // property at the place of their first line.
    [[nodiscard]] std::span<const DesignerProperty> properties(const DesignerControl& c) const;
    // Sub-properties of an Object property (BeginProperty block).
    [[nodiscard]] std::span<const DesignerProperty> members(const DesignerProperty& p) const;
    // Elements of an indexed property, by index from 0. Indices the file
    // skips are empty strings.
    [[nodiscard]] std::span<const DesignerValue> elements(const DesignerProperty& p) const;
    // First property of that name, case-insensitive (indexed ones by their
    // name without index); nullptr when absent.
    [[nodiscard]] const DesignerProperty* find(const DesignerControl& c, std::string_view name) const;
    [[nodiscard]] const DesignerProperty* find_Member(const DesignerProperty& p, std::string_view name) const;

    // Why an Unreadable value could not be read (file and offset).
    [[nodiscard]] const qj::Failure* failure(const DesignerValue& v) const;

    // Problems that did not stop the parse: unreadable side-file records,
    // lines that are not understood, ... (file and line or offset).
    [[nodiscard]] const std::vector<qj::Failure>& warnings() const;

    // Where the designer block ends: the line after the top-level End, as a
    // 0-based line index (= number of lines of header + designer) and as a
    // byte offset into the parsed bytes. Lines end at CR LF, LF or a lone CR.
    [[nodiscard]] std::uint32_t designer_EndLine() const;
    [[nodiscard]] std::size_t designer_EndOffset() const;

    // The storage a parse filled (FormDesignerData.h).
    struct Data;
    explicit FormDesigner(std::unique_ptr<Data> data);

private:
    std::unique_ptr<Data> d_;
};

// The caller resolves sideFileName (as written in the form, e.g.
// "frmMain.frx") against the form's folder, case-insensitively, and returns
// its bytes, or a Failure (missing file, ...). Each name is asked once per parse.
using SideFileLoader = std::function<qj::Result<std::string>(const std::string& sideFileName)>;

struct FormParseOptions {
    // By default a side-file record that cannot be read becomes an
    // Unreadable value plus a warning (real projects lack .frx files); with
    // this set it fails the whole file instead.
    bool strict_SideFiles = false;
};

// Parses a whole form-like file. fileName is used in messages only. Fails
// (file and line) on a designer block that is not well formed: no Begin,
// a Begin/BeginProperty not closed before the end (truncated file), an End
// or EndProperty without its opener.
qj::Result<FormDesigner> parse_FormDesigner(std::string_view bytes, const QJ_Language::Codepage& cp,
                                            const SideFileLoader& loadSideFile, const std::string& fileName,
                                            const FormParseOptions& options = {});

// The side-file record readers, by layout ($-strings, multi-line Text,
// List/ItemData: docs/vb6-files.md, "Side files"). Texts are returned as
// code-page bytes; the failure names sideFileName and the byte offset.
qj::Result<std::string> read_SideFileString(std::string_view side, std::uint64_t offset,
                                            const std::string& sideFileName);
qj::Result<std::string> read_SideFileText(std::string_view side, std::uint64_t offset,
                                          const std::string& sideFileName);
qj::Result<std::vector<std::string>> read_SideFileList(std::string_view side, std::uint64_t offset,
                                                       const std::string& sideFileName);

}  // namespace QJ_Language_AddIn::vb6
