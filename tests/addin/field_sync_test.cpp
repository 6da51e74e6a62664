// The field list both add-in windows show through: what reaches a view on
// the first refresh and after a change (only the change), the texts it makes
// of the fields, the values it keeps within range, and what it reads back.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "EngineTestSupport.h"
#include "engine/FieldSync.h"

namespace {

using namespace engine_test;

// A view that records what it was told and answers reads from its own state.
struct RecordingView final : FieldView {
    std::map<FieldText, std::string> texts;
    std::vector<std::string> calls;
    std::map<std::size_t, bool> checks;
    std::vector<ListItem> components;
    std::string typed_codepage = "  windows-1251 ";
    std::size_t rows = 0;

    void show_Text(FieldText which, const std::string& text) override {
        texts[which] = text;
        calls.push_back("text " + text);
    }
    void show_Option(std::size_t index, bool checked) override {
        calls.push_back("option " + std::to_string(index) + (checked ? " on" : " off"));
    }
    void show_Type(std::size_t index, bool checked) override { checks[index] = checked; }
    void fill_List(FieldList which, const std::vector<ListItem>& r) override {
        if (which == FieldList::Components) components = r;
        calls.push_back("fill " + std::to_string(r.size()));
    }
    void show_Row(FieldList, std::size_t index, const ListItem& row, bool text_changed) override {
        calls.push_back("row " + std::to_string(index) + " " + row.Text + (text_changed ? " text" : ""));
    }
    void show_CurrentRow(long row) override { calls.push_back("current " + std::to_string(row)); }
    void show_Bar(std::size_t index, int max, int value, bool visible) override {
        calls.push_back("bar " + std::to_string(index) + " " + std::to_string(value) + "/" + std::to_string(max) +
                        (visible ? " shown" : " hidden"));
    }
    void show_Enabled(const std::array<bool, 6>&) override { calls.push_back("enabled"); }
    void show_Tab(int tab) override { calls.push_back("tab " + std::to_string(tab)); }
    std::string typed_Text(FieldText which) override {
        return which == FieldText::Codepage ? typed_codepage : texts[which];
    }
    bool option_Checked(std::size_t index) override { return index == 1; }
    bool type_Checked(std::size_t) override { return false; }
    std::size_t row_Count(FieldList) override { return rows; }
    bool row_Selected(FieldList, std::size_t index) override { return index == 0; }
    long current_Row() override { return 0; }
    int current_Tab() override { return 3; }
};

bool called(const RecordingView& v, const std::string& call) {
    return std::find(v.calls.begin(), v.calls.end(), call) != v.calls.end();
}

TEST(FieldSync, ShowsEverythingOnceThenOnlyWhatChanged) {
    Fixture f;
    f.project.add_Component("Form1", ComponentType::VBForm);
    f.project.add_Component("Module1", ComponentType::StdModule);
    frmAddIn& form = f.open();
    FieldSync sync;
    RecordingView view;
    sync.refresh(form, view, false);
    EXPECT_EQ(view.texts[FieldText::Caption], form.Caption.empty() ? "QJ_Language AddIn" : form.Caption);
    EXPECT_EQ(view.texts[FieldText::DetectedCodepage].rfind("Detected: ", 0), 0u);
    EXPECT_EQ(view.components.size(), 2u);
    EXPECT_TRUE(called(view, "tab 0"));

    view.calls.clear();
    sync.refresh(form, view, false);
    EXPECT_TRUE(view.calls.empty()) << view.calls.front();

    // One row changed, a bar past its end, a tab that does not exist.
    form.ListBox_Components.items[1].Selected = !form.ListBox_Components.items[1].Selected;
    form.ProgressBar_main = ProgressBar{true, 10, 25};
    form.SSTab_Main_Tab = 9;
    form.Label_DetectedCodepage = "windows-1251";
    sync.refresh(form, view, false);
    EXPECT_TRUE(called(view, "row 1 Module1 (BAS)"));
    EXPECT_TRUE(called(view, "bar 0 10/10 shown"));
    EXPECT_TRUE(called(view, "tab 4"));
    EXPECT_EQ(view.texts[FieldText::DetectedCodepage], "Detected: windows-1251");
    EXPECT_FALSE(called(view, "fill 2"));
}

TEST(FieldSync, ReadsTheControlsBackAndTakesThemAsShown) {
    Fixture f;
    f.project.add_Component("Form1", ComponentType::VBForm);
    f.project.add_Component("Module1", ComponentType::StdModule);
    frmAddIn& form = f.open();
    FieldSync sync;
    RecordingView view;
    sync.refresh(form, view, false);
    view.rows = 2;
    view.texts[FieldText::ProjectLanguage] = "Russian";
    sync.pull(form, view);
    EXPECT_EQ(form.Combo_Codepage, "windows-1251");  // blanks around a name are no part of it
    EXPECT_EQ(form.Text_ProjectLanguage, "Russian");
    EXPECT_EQ(form.Check_simulation, 1);
    EXPECT_TRUE(form.ListBox_Components.items[0].Selected);
    EXPECT_FALSE(form.ListBox_Components.items[1].Selected);
    EXPECT_EQ(form.SSTab_Main_Tab, 3);
    // What was read is what the controls show: nothing goes back to them.
    view.calls.clear();
    sync.refresh(form, view, false);
    EXPECT_TRUE(view.calls.empty()) << view.calls.front();
}

}  // namespace
