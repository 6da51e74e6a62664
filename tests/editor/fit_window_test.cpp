// Babelbox's word on whether a translation fits its control, offscreen and
// driven by object names: the "Not fitting" filter of one language with its
// count, the status bar's figures and the font that measured them, and a
// side file that cannot be read said instead of a verdict.
#include <gtest/gtest.h>

#include <QAction>
#include <QBrush>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <fstream>

#include "CellTint.h"
#include "FormPreview.h"
#include "WindowFixture.h"
#include "qj_review/FitFile.h"

namespace {

using namespace editor_test;
using qj::review::ControlRoom;

class FitWindow : public WindowTest {
protected:
    // The sample's keys: 1 App.frmMain.Caption ("Main", "Haupt"),
    // 2 App.frmMain.cmdOK.Caption ("OK", German set below); key 3 has no room.
    void write_Rooms(const char* german_ok) {
        ConfigurationFile db = sample_DB(path);
        db.Translations[3].value = german_ok;
        write_File(path, db);
        qj::review::RoomTable rooms;
        ControlRoom button;  // MS Sans Serif 8.25: 1,095 twips inside the button's edges
        button.type = "VB.CommandButton";
        button.width = 1215;
        button.height = 375;
        rooms.set("App.frmMain.cmdOK.Caption", button);
        ControlRoom label;  // a face the carried tables stand in for, measured by Qt
        label.type = "VB.Label";
        label.width = 4000;
        label.height = 255;
        label.font = {"Arial", 9.75, false, false};
        rooms.set("App.frmMain.Caption", label);
        ASSERT_TRUE(qj::review::write_FitFile(path, rooms));
    }
    QString status() { return find<QLabel>("StatusBar_Fit")->text(); }
};

TEST_F(FitWindow, FilterShowsTheTextsTooWideAndTheStatusBarSaysByHowMuch) {
    write_Rooms("Abbrechen und schließen");
    open();
    auto* kind = find<QComboBox>("Combo_Filter");
    ASSERT_EQ(find<QComboBox>("Combo_FilterLanguage")->currentText(), "German");
    kind->setCurrentIndex(5);
    main->refresh_Counts();
    EXPECT_EQ(main->shown_Rows(), std::vector<int>{2});
    EXPECT_EQ(kind->itemText(5), "Not fitting the control in German (1)");
    main->set_Current(2, 3);
    // The grid tints the text too wide by the windows' one rule, and its tooltip gives the figures.
    QAbstractItemModel* grid = main->grid()->model();
    EXPECT_EQ(grid->index(0, 3).data(Qt::BackgroundRole).value<QBrush>().color().rgb(),
              QColor(Babelbox::kNotFittingTint).rgb());
    EXPECT_TRUE(grid->index(0, 3).data(Qt::ToolTipRole).toString().contains("needs 1,815 twips"));
    EXPECT_FALSE(grid->index(0, 2).data(Qt::BackgroundRole).isValid());
    // The forms' bitmap face is measured with its carried widths, named.
    EXPECT_EQ(status().toStdString(),
              "Does not fit its control: needs 1,815 twips, has 1,095 (measured with MS Sans Serif (carried "
              "bitmap widths))");
    // Mended in the cell: the filter's count follows.
    QAbstractItemModel* m = main->grid()->model();
    ASSERT_TRUE(m->setData(m->index(0, 3), "Schließen"));
    main->refresh_Counts();
    EXPECT_EQ(kind->itemText(5), "Not fitting the control in German (0)");
    EXPECT_TRUE(status().startsWith("Fits its control: uses ")) << status().toStdString();

    kind->setCurrentIndex(0);
    main->set_Current(2, 2);
    EXPECT_TRUE(status().startsWith("Fits its control: uses 225 twips of 1,095")) << status().toStdString();
    // Another face is measured by Qt with the font that stands for it, named.
    main->set_Current(1, 3);
    EXPECT_TRUE(status().startsWith("Fits its control")) << status().toStdString();
    EXPECT_TRUE(status().contains("for Arial") || status().contains("with Arial")) << status().toStdString();
    // A text without a room gets no verdict.
    main->set_Current(3, 2);
    EXPECT_EQ(status().toStdString(), "");
}

// The preview draws the control at its size and marks one whose text does
// not fit with a red edge.
TEST_F(FitWindow, ThePreviewMarksAControlWhoseTextDoesNotFit) {
    write_Rooms("Abbrechen und schließen");
    open();
    action("menu_fit_preview")->trigger();
    auto* preview = find<QWidget>("FitPreview");
    ASSERT_TRUE(preview->isVisible());
    preview->resize(400, 120);
    const auto red_Pixels = [&] {
        const QImage image = preview->grab().toImage();
        int red = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixelColor(x, y) == QColor(Qt::red)) ++red;
        return red;
    };
    main->set_Current(2, 3);
    EXPECT_GT(red_Pixels(), 100);
    main->set_Current(2, 2);  // "OK" fits
    EXPECT_EQ(red_Pixels(), 0);
}

TEST_F(FitWindow, AnUnreadableSideFileIsSaidAndFlagsNothing) {
    write_Rooms("Abbrechen und schließen");
    {
        std::ofstream damaged(qj::review::fit_FileName(path), std::ios::binary | std::ios::trunc);
        damaged << "QJ_FIT\t7\n";
    }
    open();
    auto* kind = find<QComboBox>("Combo_Filter");
    kind->setCurrentIndex(5);
    EXPECT_TRUE(main->shown_Rows().empty());
    kind->setCurrentIndex(0);
    main->set_Current(2, 3);
    EXPECT_TRUE(status().startsWith("Control rooms not read: ")) << status().toStdString();
    EXPECT_TRUE(status().contains("version 7")) << status().toStdString();
}

}  // namespace

namespace {

// The whole form in the chosen language: a control inside a frame without
// a caption at its place (the frame's and its own offsets added), its text
// too wide, edged in red and running past the edge, the current control marked, the caption above.
TEST_F(FitWindow, TheFormPreviewDrawsEveryRecordedControlInItsPlace) {
    ConfigurationFile db = sample_DB(path);
    db.Translations[3].value = "Abbrechen und schließen";
    write_File(path, db);
    qj::review::RoomTable rooms;
    ControlRoom form;
    form.type = "VB.Form";
    form.client_width = 4500;
    form.client_height = 3000;
    rooms.set("App.frmMain.Caption", form);
    ControlRoom frame;
    frame.type = "VB.Frame";
    frame.width = 3000;
    frame.height = 1500;
    frame.left = 300;
    frame.top = 450;
    frame.client_width = 4500;
    frame.client_height = 3000;
    rooms.set("App.frmMain.fraBox.(Place)", frame);
    ControlRoom button;  // a label: its text runs from its left edge
    button.type = "VB.Label";
    button.width = 1215;
    button.height = 255;  // one line
    button.left = 150;
    button.top = 300;
    button.container = "fraBox";
    rooms.set("App.frmMain.cmdOK.Caption", button);
    ASSERT_TRUE(qj::review::write_FitFile(path, rooms));
    open();
    main->set_Current(2, 3);
    action("menu_form_preview")->trigger();
    auto* preview = find<Babelbox::FormPreview>("FormPreview");
    ASSERT_TRUE(preview->isVisible());
    const Babelbox::FormPicture& picture = preview->picture();
    EXPECT_EQ(picture.title, "Haupt");
    EXPECT_EQ(picture.width, 300);
    EXPECT_EQ(picture.height, 200);
    ASSERT_EQ(picture.items.size(), 2u);
    EXPECT_EQ(picture.items[0].place.name, "fraBox");  // the container first
    const Babelbox::FormItem& ok = picture.items[1];
    EXPECT_EQ(ok.text, "Abbrechen und schließen");
    EXPECT_TRUE(ok.fit.flagged());
    EXPECT_TRUE(ok.current);
    EXPECT_EQ(ok.place.x, 30);  // 20 + 10 pixels
    EXPECT_EQ(ok.place.y, 50);  // 30 + 20
    EXPECT_EQ(find<QLabel>("FormPreview_Summary")->text(), "App.frmMain in German: 1 of 2 controls do not fit");

    // Drawn: the red edge round the button, where the layout puts it.
    const QImage image = preview->grab().toImage();
    const QRect edge = preview->extent_Of(ok).toRect().adjusted(-1, -1, 1, 1);
    const auto red = [&](int x, int y) { return image.pixelColor(x, y) == QColor(Qt::red); };
    EXPECT_TRUE(red(edge.left(), edge.center().y()) || red(edge.left() + 1, edge.center().y()));
    EXPECT_TRUE(red(edge.center().x(), edge.bottom()) || red(edge.center().x(), edge.bottom() - 1));
    // What does not fit runs past the edge, not cut at it: the caption's
    // ink on the right of the control.
    int ink = 0;
    for (int y = edge.top(); y <= edge.bottom(); ++y)
        for (int x = edge.right() + 3; x < edge.right() + 20; ++x) ink += image.pixelColor(x, y).lightness() < 100;
    EXPECT_GT(ink, 5);

    // The English column: the button's text fits, nothing is edged.
    main->set_Current(2, 2);
    EXPECT_EQ(preview->picture().not_fitting, 0u);
    EXPECT_EQ(preview->picture().items[1].text, "OK");
    EXPECT_EQ(preview->picture().title, "Main");

    // A side file of the first writers has no places: said, not drawn as a heap.
    for (ControlRoom* room : {&frame, &button}) {
        room->left = room->top = 0;
        room->container.clear();
    }
    rooms.set("App.frmMain.fraBox.(Place)", frame);
    rooms.set("App.frmMain.cmdOK.Caption", button);
    ASSERT_TRUE(qj::review::write_FitFile(path, rooms));
    open();
    main->set_Current(2, 3);
    EXPECT_TRUE(preview->picture().unplaced);
    EXPECT_TRUE(find<QLabel>("FormPreview_Summary")->text().contains("process the project again"));
}

}  // namespace
