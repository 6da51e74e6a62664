// The room of each control text a run takes, as the IDE's objects give it
// (a Font object with Bold and Italic, a user scale), kept in the side file
// beside the language file: replaced for the texts the run took, dropped
// for texts the language file no longer holds.
#include <gtest/gtest.h>

#include "EngineTestSupport.h"
#include "qj_review/FitFile.h"

using namespace engine_test;
using qj::review::ControlRoom;

TEST(ControlRooms, TheRunKeepsEachTextsRoomBesideTheLanguageFile) {
    Fixture f;
    auto& form = f.project.add_Component("frmMain", ComponentType::VBForm)
                     .with_Property("Caption", "Main")
                     .with_Property("ScaleMode", 0)
                     .with_Property("ScaleWidth", 100)
                     .with_Property("ScaleHeight", 50)
                     .with_Property("ClientWidth", 4500)
                     .with_Property("ClientHeight", 3000);
    auto& form_font = form.with_ObjectProperty("Font", "Font");
    form_font.set("Name", "Tahoma");
    form_font.set("Size", 9.75);
    form.add_Control("lblName", -1, "VB.Label")
        .with_Property("Caption", "Name:")
        .with_Property("Width", 27)
        .with_Property("Height", 4)
        .with_Property("AutoSize", PropertyValue::Boolean(true))
        .with_Property("WordWrap", PropertyValue::Boolean(true));
    auto& button = form.add_Control("cmdOK", -1, "VB.CommandButton")
                       .with_Property("Caption", "OK")
                       .with_Property("Width", 20)
                       .with_Property("Height", 5);
    auto& font = button.with_ObjectProperty("Font", "Font");
    font.set("Name", "Arial");
    font.set("Size", 12);
    font.set("Bold", PropertyValue::Boolean(true));
    font.set("Italic", PropertyValue::Boolean(false));

    // A damaged form's sizes: recorded without a room, so the side file stays readable.
    form.add_Control("lblBad", -1, "VB.Label")
        .with_Property("Caption", "Broken")
        .with_Property("Width", -5)
        .with_Property("Height", 1e300);
    auto& bad_font = form.add_Control("lblHuge", -1, "VB.Label")
                         .with_Property("Caption", "Huge")
                         .with_Property("Width", 10)
                         .with_ObjectProperty("Font", "Font");
    bad_font.set("Size", 1e300);

    // A frame without a caption holding a label: the label's place is in
    // the frame's twips, and the frame's own place is kept for drawing.
    auto& frame = form.add_Control("fraBox", -1, "VB.Frame")
                      .with_Property("Left", 10)
                      .with_Property("Top", 20)
                      .with_Property("Width", 50)
                      .with_Property("Height", 20);
    form.add_Control("lblIn", -1, "VB.Label")
        .with_Property("Caption", "Inside")
        .with_Property("Left", 150)
        .with_Property("Top", 300)
        .with_Property("Width", 1215)
        .with_Property("Height", 255)
        .inside(frame);

    // A side file from before: a room changed since, and a text gone.
    qj::review::RoomTable before;
    before.set("Project1.frmMain.cmdOK.Caption", ControlRoom{"VB.CommandButton", 1, 1});
    before.set("Project1.frmGone.lblOld.Caption", ControlRoom{"VB.Label", 1, 1});
    ASSERT_TRUE(qj::review::write_FitFile(f.lan(), before));

    f.open();
    f.run();
    ASSERT_TRUE(f.window->last_Run().language_file_saved);
    auto rooms = qj::review::read_FitFile(f.lan());
    ASSERT_TRUE(rooms) << rooms.error().describe();
    EXPECT_EQ(rooms.value().size(), 7u);
    const ControlRoom* bad = rooms.value().find("Project1.frmMain.lblBad.Caption");
    ASSERT_NE(bad, nullptr);
    EXPECT_EQ(bad->width, 0);
    EXPECT_EQ(bad->height, 0);
    const ControlRoom* huge = rooms.value().find("Project1.frmMain.lblHuge.Caption");
    ASSERT_NE(huge, nullptr);
    EXPECT_EQ(huge->width, 0);
    EXPECT_EQ(huge->font.size, 8.25);
    EXPECT_EQ(rooms.value().find("Project1.frmGone.lblOld.Caption"), nullptr);
    // The form's own caption: its scale and size for its drawing, no room (a title bar is not checked).
    const ControlRoom* title = rooms.value().find("Project1.frmMain.Caption");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->type, "VB.Form");
    EXPECT_EQ(title->width, 0);
    EXPECT_EQ(title->client_width, 4500);
    const ControlRoom* inside = rooms.value().find("Project1.frmMain.lblIn.Caption");
    ASSERT_NE(inside, nullptr);
    EXPECT_EQ(inside->container, "fraBox");
    EXPECT_EQ(inside->scale_mode, 1);
    EXPECT_EQ(inside->left, 150);
    EXPECT_EQ(inside->top, 300);
    const ControlRoom* box = rooms.value().find("Project1.frmMain.fraBox.(Place)");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->scale_mode, 0);
    EXPECT_EQ(box->left, 10);
    EXPECT_EQ(box->top, 20);

    const ControlRoom* label = rooms.value().find("Project1.frmMain.lblName.Caption");
    ASSERT_NE(label, nullptr);
    ControlRoom expected{"VB.Label", 27, 4, {"Tahoma", 9.75, false, false}, true, true, false, 0, 100, 50, 4500, 3000};
    EXPECT_EQ(*label, expected);  // the form's font, where the control has none

    const ControlRoom* ok = rooms.value().find("Project1.frmMain.cmdOK.Caption");
    ASSERT_NE(ok, nullptr);
    expected = {"VB.CommandButton", 20, 5, {"Arial", 12, true, false}, false, false, false, 0, 100, 50, 4500, 3000};
    EXPECT_EQ(*ok, expected);
    // 45 twips a unit across, 60 down.
    EXPECT_DOUBLE_EQ(qj::review::twips_PerUnitX(*ok), 45);
    EXPECT_DOUBLE_EQ(qj::review::twips_PerUnitY(*ok), 60);
}
