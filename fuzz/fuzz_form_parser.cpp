// The form designer parser and the side-file record readers on arbitrary
// bytes. The input is split in two: the form text and one side file that
// every side-file name resolves to.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "QJ_Language/Codepage.h"
#include "environment/vb6/forms/FormDesigner.h"

using namespace QJ_Language_AddIn::vb6;

namespace {

// Walks everything the parse exposes, so a bad range or view shows up here.
std::size_t touch(const FormDesigner& f) {
    std::size_t sum = f.version().size() + f.objects().size() + f.designer_EndLine() + f.designer_EndOffset();
    auto visit = [&](auto&& self, std::span<const DesignerProperty> props) -> void {
        for (const DesignerProperty& p : props) {
            sum += p.name().size() + p.value.text().size() + p.value.comment().size();
            if (auto n = p.value.number()) sum += static_cast<std::size_t>(*n != 0);
            if (const qj::Failure* why = f.failure(p.value)) sum += why->describe().size();
            for (const DesignerValue& v : f.elements(p)) sum += v.text().size() + v.comment().size();
            self(self, f.members(p));
        }
    };
    for (const DesignerControl& c : f.controls()) {
        sum += c.type().size() + c.name().size();
        visit(visit, f.properties(c));
        (void)f.find(c, "Caption");
    }
    for (const auto& w : f.warnings()) sum += w.describe().size();
    return sum;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const auto cp = QJ_Language::Codepage::get("windows-1252");
    const std::string_view all(reinterpret_cast<const char*>(data), size);
    // A NUL byte separates form and side file (fixtures seed both parts).
    const auto cut = all.find('\0');
    const std::string_view form = all.substr(0, cut);
    const std::string side(cut == std::string_view::npos ? std::string_view{} : all.substr(cut + 1));

    const SideFileLoader loader = [&side](const std::string& name) -> qj::Result<std::string> {
        if (!name.empty() && name[0] == 'm') return qj::fail(qj::ErrorCategory::Io, "missing");
        return side;
    };
    for (bool strict : {false, true}) {
        FormParseOptions options;
        options.strict_SideFiles = strict;
        auto r = parse_FormDesigner(form, *cp, loader, "fuzz.frm", options);
        if (r) {
            volatile std::size_t sink = touch(r.value());
            (void)sink;
        } else {
            (void)r.error().describe();
        }
    }
    // The record readers on their own, at a few offsets.
    for (std::uint64_t offset : {std::uint64_t{0}, std::uint64_t{1}, std::uint64_t{side.size() / 2}}) {
        (void)read_SideFileString(side, offset, "s.frx");
        (void)read_SideFileText(side, offset, "s.frx");
        (void)read_SideFileList(side, offset, "s.frx");
    }
    return 0;
}
