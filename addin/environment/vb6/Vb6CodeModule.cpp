/*
 * Implements the code module over the ModuleText of its ModuleOwner. Reads decode the file's
 * code-page bytes to UTF-8, and writes split the UTF-8 text into lines and encode each line before
 * editing. Each mutating method first gets the text through text_For_Change with its own name,
 * then checks its arguments against the current line count, edits the text and calls changed().
 * Lines are numbered from 1 here and become 0-based indexes on the ModuleText.
 */
#include "environment/vb6/Vb6CodeModule.h"

#include <QJ_Language/Codepage.h>

#include "environment/CodeLines.h"
#include "environment/vb6/ModuleOwner.h"
#include "environment/vb6/ModuleText.h"

namespace QJ_Language_AddIn::vb6 {

long Vb6CodeModule::CountOfLines() const {
    const ModuleText* t = parent_.text();
    // A module with no text reports no lines.
    return t ? static_cast<long>(t->count()) : 0;
}

std::string Vb6CodeModule::Lines(long start, long count) const {
    check_LinesRange("Lines", start, count, CountOfLines());
    std::string out;
    const QJ_Language::Codepage& cp = parent_.codepage();
    const ModuleText& t = *parent_.text();
    // Start 3 with count 2 reads indexes 2 and 3 joined by one CR LF, with no line end after the
    // last; a count of 0 gives an empty string.
    for (long i = 0; i < count; ++i) {
        if (i > 0) out += "\r\n";
        cp.decode_Append(t.line(static_cast<std::size_t>(start - 1 + i)), out);
    }
    return out;
}

std::vector<std::string> Vb6CodeModule::encode(const std::vector<std::string>& lines) const {
    std::vector<std::string> out;
    out.reserve(lines.size());
    const QJ_Language::Codepage& cp = parent_.codepage();
    for (const std::string& l : lines) out.push_back(cp.encode(l));
    return out;
}

void Vb6CodeModule::ReplaceLine(long line, std::string_view text) {
    ModuleText& t = parent_.text_For_Change("ReplaceLine");
    check_ReplaceLine(line, CountOfLines());
    const auto at = static_cast<std::size_t>(line - 1);
    // Text that holds a CR or LF is split, and that one line is replaced by several.
    if (text.find_first_of("\r\n") == std::string_view::npos)  // one line, as a run's rewrite: no split
        t.replace_Line(at, parent_.codepage().encode(text));
    else
        t.replace(at, encode(split_CodeLines(text)));
    parent_.changed();
}

void Vb6CodeModule::InsertLines(long line, std::string_view text) {
    ModuleText& t = parent_.text_For_Change("InsertLines");
    check_InsertLines(line, CountOfLines());
    t.insert(static_cast<std::size_t>(line - 1), encode(split_CodeLines(text)));
    parent_.changed();
}

void Vb6CodeModule::DeleteLines(long start, long count) {
    ModuleText& t = parent_.text_For_Change("DeleteLines");
    check_LinesRange("DeleteLines", start, count, CountOfLines());
    // Deleting nothing returns before changed(), so the module is not marked changed.
    if (count == 0) return;
    t.erase(static_cast<std::size_t>(start - 1), static_cast<std::size_t>(count));
    parent_.changed();
}

void Vb6CodeModule::AddFromString(std::string_view text) {
    ModuleText& t = parent_.text_For_Change("AddFromString");
    const auto pieces = split_CodeText(text);
    // Text that yields no lines leaves the module unchanged.
    if (pieces.empty()) return;
    // Keywords are ASCII: the code-page bytes are searched as they are.
    t.insert(addFromString_Index(t.count(), [&t](std::size_t i) { return t.line(i); }), encode(pieces));
    parent_.changed();
}

::QJ_Language_AddIn::VBE& Vb6CodeModule::VBE() {
    // The VBE is reached through the owning component's project.
    return parent_.owner_Component().Project().VBE();
}

VBComponent& Vb6CodeModule::Parent() {
    return parent_.owner_Component();
}

}  // namespace QJ_Language_AddIn::vb6
