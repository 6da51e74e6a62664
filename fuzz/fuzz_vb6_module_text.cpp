// The splitting of VB6 source files and project files on arbitrary bytes:
// an unchanged file must be written back byte for byte, and edits around
// hidden lines must never lose or invent bytes outside the edited lines.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "environment/vb6/ModuleText.h"
#include "environment/vb6/ProjectFile.h"

using namespace QJ_Language_AddIn::vb6;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);

    if (ProjectFile::parse(bytes).write() != bytes) std::abort();

    ModuleText m = ModuleText::parse(bytes, "fuzz.frm");
    if (m.write() != bytes) std::abort();
    {
        ModuleText saved = m;
        saved.rebase(bytes);
        if (saved.write() != bytes) std::abort();
    }
    std::size_t hidden = m.leading_Hidden().size();
    for (std::size_t i = 0; i < m.count(); ++i) hidden += m.hidden(i).size();
    (void)m.vb_Name();
    (void)m.top_Class();
    (void)m.designer_Block();
    if (m.problem() || m.count() == 0) return 0;

    // Edits steered by the first byte; hidden lines must all survive them.
    const std::size_t before = m.count();
    const std::size_t at = data[0] % before;
    m.replace(at, {"' replaced", "' second"});
    m.insert(at, {"' inserted"});
    m.erase(0, 1 + data[0] % (m.count()));
    std::size_t kept = m.leading_Hidden().size();
    for (std::size_t i = 0; i < m.count(); ++i) kept += m.hidden(i).size();
    if (kept < hidden) std::abort();
    const std::string out = m.write();
    if (out.size() < m.header().size()) std::abort();

    // After a save the lines point into the saved bytes: they write the same
    // bytes again, and keep doing so through further edits.
    ModuleText again = m;
    again.rebase(out);
    if (again.write() != out || again.original() != out || again.changed()) std::abort();
    if (again.count() > 0) {
        const std::size_t k = data[0] % again.count();
        again.replace(k, {"' after"});
        m.replace(k, {"' after"});
        if (again.write() != m.write()) std::abort();
    }
    return 0;
}
