// The model over the IDE's objects beside the model it is served from: the
// same walk reads the same (components, types, own properties, controls and
// their properties with indexed elements, code lines), the same edits leave
// the same code, and the same refusals raise the same numbers. A control's
// container reads the same (the frame a label sits in).
#include <gtest/gtest.h>

#include <functional>

#include "IdeStandIn.h"
#include "environment/IdeEnvironment.h"
#include "environment/memory/MemoryEnvironment.h"

namespace {

using namespace QJ_Language_AddIn;

// Both environments get the same project: a form with two own properties and four code lines, a
// list box whose List has an empty middle element, a label at index 2 placed inside a frame, a
// module, and a resource file.
void build(MemoryEnvironment& env) {
    auto& p = env.add_Project("App", "C:\\Work\\App.vbp");
    auto& f =
        p.add_Component("F", ComponentType::VBForm).with_Property("Caption", "Hi").with_Property("Tag", 12);
    f.with_Code({"Option Explicit", "Sub A()", "    x = \"t\"", "End Sub"});
    f.add_Control("cmd", -1, "VB.ListBox")
        .with_IndexedProperty("List", {"a", "", "b"})
        .with_Property("Visible", PropertyValue::Boolean(true));
    auto& frame = f.add_Control("fra", -1, "VB.Frame");
    f.add_Control("lbl", 2, "VB.Label").with_Property("Caption", "Label two").inside(frame);
    p.add_Component("M", ComponentType::StdModule).with_Code({"' module", "Sub B()", "End Sub"});
    p.add_Component("R", ComponentType::ResFile);
}

// Renders the active project as one string, so two environments compare with a single equality and
// a mismatch shows as the first differing line.
std::string walk(VBE& env) {
    std::string out;
    VBProject& p = *env.ActiveVBProject();
    out += p.Name() + " " + p.FileName() + (p.Saved() ? " saved\n" : " changed\n");
    for (VBComponent& c : p.VBComponents()) {
        out += c.Name() + " type " + std::to_string(type_Number(c.Type())) + "\n";
        for (Property& prop : c.Properties())
            out += "  " + prop.Name() + " = " + prop.Value().as_Text() + "\n";
        if (Designer* d = c.Designer()) {
            for (VBControl& control : d->VBControls()) {
                out += "  control " + control.ClassName() + "\n";
                if (VBControl* container = control.Container()) out += "    in " + container->ClassName() + "\n";
                for (Property& prop : control.Properties()) {
                    out += "    " + prop.Name();
                    if (prop.NumIndices() == 0) {
                        out += " = " + prop.Value().as_Text() + " (" + prop.Value().type_Name() + ")\n";
                        continue;
                    }
                    // Indexed values are read from 0 upward until the first refusal, and that
                    // refusal's number closes the line; for List {"a", "", "b"} the line ends "
                    // [a] [] [b] end N", so both sides must stop at the same index with the same
                    // number.
                    for (int i = 0;; ++i) {
                        try {
                            out += " [" + prop.IndexedValue(i).as_Text() + "]";
                        } catch (const QJ_Language::Error& e) {
                            out += " end " + std::to_string(e.number());
                            break;
                        }
                    }
                    out += "\n";
                }
            }
        }
        // A resource file is skipped because asking for its code module is refused, the same
        // refusal the sixth call of the refusal test expects.
        if (c.Type() != ComponentType::ResFile) {
            CodeModule& code = c.CodeModule();
            out += "  " + std::to_string(code.CountOfLines()) +
                   " lines: " + code.Lines(1, code.CountOfLines()) + "\n";
        }
    }
    return out;
}

void edit(VBE& env) {
    VBComponents& list = env.ActiveVBProject()->VBComponents();
    CodeModule& code = list.Item("F").CodeModule();
    code.ReplaceLine(3, "    x = MyQJ_Language.Translate(\"1\")\r\n    ' \"t\"");
    code.InsertLines(1, "' top");
    code.DeleteLines(2, 1);
    code.AddFromString("Dim y As Long");
    // The new module is renamed before code is added, so both walks list it under the same name.
    VBComponent& added = list.Add(ComponentType::StdModule);
    added.set_Name("modLanguageSupport");
    added.CodeModule().AddFromString("Public MyQJ_Language As New QJ_Language.Main");
}

// Returns the raised error number, or 0 when the call succeeds.
int refusal(const std::function<void()>& call) {
    try {
        call();
    } catch (const QJ_Language::Error& e) {
        return static_cast<int>(e.number());
    }
    return 0;
}

struct Pair {
    MemoryEnvironment memory, served;
    std::unique_ptr<VBE> ide;
    Pair() {
        build(memory);
        build(served);
        IDispatch* application = standin::make_Ide(served);
        ide = ide_Environment(application);
        // The reference from make_Ide is dropped once ide_Environment has it, so Pair keeps none
        // of its own.
        application->Release();
    }
};

TEST(IdeModelParity, TheSameWalkReadsTheSame) {
    Pair p;
    EXPECT_EQ(walk(*p.ide), walk(p.memory));
}

TEST(IdeModelParity, TheSameEditsLeaveTheSameCode) {
    Pair p;
    edit(p.memory);
    edit(*p.ide);
    EXPECT_EQ(walk(*p.ide), walk(p.memory));
    // The IDE's own objects changed, not a copy.
    EXPECT_EQ(walk(p.served), walk(p.memory));
}

TEST(IdeModelParity, RefusalsRaiseTheSameNumbers) {
    Pair p;
    const std::vector<std::function<void(VBE&)>> calls = {
        [](VBE& e) { e.ActiveVBProject()->VBComponents().Item("Nope"); },
        [](VBE& e) { e.ActiveVBProject()->VBComponents().Item("F").CodeModule().ReplaceLine(40, "x"); },
        [](VBE& e) { e.ActiveVBProject()->VBComponents().Item("F").CodeModule().Lines(0, 1); },
        [](VBE& e) { e.ActiveVBProject()->VBComponents().Item("M").set_Name("F"); },
        [](VBE& e) { e.ActiveVBProject()->VBComponents().Item("M").set_Name("not a name"); },
        [](VBE& e) { e.ActiveVBProject()->VBComponents().Item("R").CodeModule().CountOfLines(); },
        [](VBE& e) { e.ActiveVBProject()->VBComponents().at(9); },
    };
    for (std::size_t i = 0; i < calls.size(); ++i) {
        const int expected = refusal([&] { calls[i](p.memory); });
        // A call that raised nothing on the in-memory side gives 0 and fails here, so a refusal is
        // never compared against 0 on both sides.
        EXPECT_NE(expected, 0) << i;
        EXPECT_EQ(refusal([&] { calls[i](*p.ide); }), expected) << i;
    }
}

}  // namespace
