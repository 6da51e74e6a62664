// The two implementations of the model side by side over the same project:
// a bad position or a missing name raises the same number with the same
// words, and a block's members (Font, nested blocks) read the same way.
#include <QJ_Language/Codepage.h>
#include <QJ_Language/Error.h>
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "environment/FileEnvironment.h"
#include "environment/memory/MemoryEnvironment.h"
#include "project_support.h"

namespace {

using namespace QJ_Language_AddIn;
namespace fs = std::filesystem;

std::string refusal(const std::function<void()>& call) {
    try {
        call();
    } catch (const QJ_Language::Error& e) {
        return std::to_string(e.number()) + " " + e.description();
    }
    return "no error";
}

// Project App: form F with Font (Name, Size, and a nested block Inner with
// Depth) and one control cmd with a list.
struct Both {
    fs::path dir;
    std::unique_ptr<FileEnvironment> files;
    MemoryEnvironment memory;

    Both() {
        std::random_device rd;
        dir = fs::temp_directory_path() / ("qj_parity_" + std::to_string(rd()) + std::to_string(rd()));
        fs::create_directories(dir);
        project_test::spill(dir / "App.vbp", "Type=Exe\r\nForm=F.frm\r\nName=\"App\"\r\n");
        project_test::spill(dir / "F.frm",
                            "VERSION 5.00\r\nBegin VB.Form F \r\n   Caption = \"Hi\"\r\n"
                            "   BeginProperty Font \r\n      Name = \"Arial\"\r\n      Size = 8.25\r\n"
                            "      BeginProperty Inner \r\n         Depth = 2\r\n      EndProperty\r\n"
                            "   EndProperty\r\n   Begin VB.ListBox cmd \r\n      List(0) = \"a\"\r\n"
                            "   End\r\nEnd\r\nAttribute VB_Name = \"F\"\r\n");
        files = FileEnvironment::open((dir / "App.vbp").string(), QJ_Language::Codepage::get("windows-1252"));

        auto& p = memory.add_Project("App");
        auto& f = p.add_Component("F", ComponentType::VBForm).with_Property("Caption", "Hi");
        auto& font = f.with_ObjectProperty("Font");
        font.set("Name", "Arial");
        font.set("Size", 8.25);
        font.set_Object("Inner").set("Depth", 2);
        f.add_Control("cmd", -1, "VB.ListBox").with_IndexedProperty("List", {"a"});
    }
    ~Both() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

TEST(ModelParity, RefusalsSayTheSameInBothImplementations) {
    Both both;
    const std::vector<std::pair<const char*, std::function<void(VBE&)>>> calls = {
        {"project past the end", [](VBE& e) { (void)e.VBProjects().at(5); }},
        {"missing project", [](VBE& e) { (void)e.VBProjects().Item("Nope"); }},
        {"component past the end", [](VBE& e) { (void)e.ActiveVBProject()->VBComponents().at(1); }},
        {"missing component", [](VBE& e) { (void)e.ActiveVBProject()->VBComponents().Item("G"); }},
        {"control past the end",
         [](VBE& e) { (void)e.ActiveVBProject()->VBComponents().Item("F").Designer()->VBControls().at(3); }},
        {"missing control",
         [](VBE& e) {
             (void)e.ActiveVBProject()->VBComponents().Item("F").Designer()->VBControls().Item("x");
         }},
        {"missing property",
         [](VBE& e) { (void)e.ActiveVBProject()->VBComponents().Item("F").Properties().Item("Tag"); }},
        {"missing member",
         [](VBE& e) {
             (void)e.ActiveVBProject()->VBComponents().Item("F").Properties().Item("Font").Members()->Item(
                 "Bold");
         }},
        {"element past the end",
         [](VBE& e) {
             auto& c = e.ActiveVBProject()->VBComponents().Item("F").Designer()->VBControls().Item("cmd");
             (void)c.Properties().Item("List").IndexedValue(1);
         }},
        {"value of a list",
         [](VBE& e) {
             auto& c = e.ActiveVBProject()->VBComponents().Item("F").Designer()->VBControls().Item("cmd");
             (void)c.Properties().Item("List").Value();
         }},
        {"command bar", [](VBE& e) { (void)e.CommandBars().Item("Tools"); }},
    };
    for (const auto& [what, each] : calls) {
        SCOPED_TRACE(what);
        const auto& call = each;  // a named copy: clang does not capture a structured binding
        const std::string from_files = refusal([&] { call(*both.files); });
        EXPECT_EQ(from_files, refusal([&] { call(both.memory); }));
        EXPECT_EQ(from_files.substr(0, 2), std::string(what) == "value of a list" ? "45" : "9 ");
    }
    EXPECT_EQ(refusal([&] { (void)both.files->ActiveVBProject()->VBComponents().Item("G"); }),
              "9 component 'G' not found in project 'App'");
}

TEST(ModelParity, BlockMembersReadThroughTheModel) {
    Both both;
    for (VBE* env : {static_cast<VBE*>(both.files.get()), static_cast<VBE*>(&both.memory)}) {
        Properties& props = env->ActiveVBProject()->VBComponents().Item("F").Properties();
        EXPECT_EQ(props.Item("Caption").Members(), nullptr);
        Property& font = props.Item("Font");
        EXPECT_TRUE(font.Value().is_Object());
        Properties* members = font.Members();
        ASSERT_NE(members, nullptr);
        ASSERT_EQ(members->Count(), 3u);
        EXPECT_EQ(members->at(0).Name(), "Name");
        EXPECT_EQ(members->Item("name").Value().as_Text(), "Arial");
        EXPECT_EQ(members->Item("Size").Value().as_Number(), 8.25);
        Properties* inner = members->Item("Inner").Members();
        ASSERT_NE(inner, nullptr);
        EXPECT_EQ(inner->Item("Depth").Value().as_Text(), "2");
        EXPECT_EQ(font.Members(), members);  // the same list on every call
    }
}

}  // namespace

// Each change through the model is told once to the environment's
// listener, naming its project, whichever implementation makes it.
TEST(ModelParity, EachChangeIsToldOnceToTheListener) {
    struct Counter final : EnvironmentListener {
        std::vector<VBProject*> told;
        void project_Changed(VBProject& p) override { told.push_back(&p); }
    };
    const std::vector<std::pair<const char*, std::function<void(VBProject&)>>> changes = {
        {"InsertLines", [](VBProject& p) { p.VBComponents().Item("F").CodeModule().InsertLines(1, "' a"); }},
        {"ReplaceLine", [](VBProject& p) { p.VBComponents().Item("F").CodeModule().ReplaceLine(1, "' b"); }},
        {"AddFromString", [](VBProject& p) { p.VBComponents().Item("F").CodeModule().AddFromString("' c"); }},
        {"DeleteLines", [](VBProject& p) { p.VBComponents().Item("F").CodeModule().DeleteLines(1); }},
        {"rename", [](VBProject& p) { p.VBComponents().Item("F").set_Name("G"); }},
        {"Add", [](VBProject& p) { (void)p.VBComponents().Add(ComponentType::StdModule); }},
    };
    Both both;
    for (VBE* env : {static_cast<VBE*>(both.files.get()), static_cast<VBE*>(&both.memory)}) {
        Counter counter;
        env->set_Listener(&counter);
        VBProject& project = *env->ActiveVBProject();
        for (const auto& [name, change] : changes) {
            SCOPED_TRACE(name);
            counter.told.clear();
            change(project);
            EXPECT_EQ(counter.told, std::vector<VBProject*>{&project});
            EXPECT_FALSE(project.Saved());
        }
        counter.told.clear();
        project.SaveAs((both.dir / "Saved.vbp").string());
        EXPECT_EQ(counter.told, std::vector<VBProject*>{&project});
        EXPECT_TRUE(project.Saved());
        // A refused change is no change.
        counter.told.clear();
        EXPECT_NE(refusal([&] { project.VBComponents().Item("G").CodeModule().ReplaceLine(99, "x"); }),
                  "no error");
        EXPECT_TRUE(counter.told.empty());
        env->set_Listener(nullptr);
    }
}
