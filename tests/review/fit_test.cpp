// Whether a translation fits its control: the verdicts of each kind of
// control at the edge of its room, the carried font widths, the side file of
// rooms and the count per language qjlang gives.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "QJ_Language/Records.h"
#include "qj_review/FitFile.h"
#include "qj_review/FitReview.h"
#include "qj_review/TableMeasurer.h"
#include "qj_review/TextFit.h"

namespace {

using namespace qj::review;

// MS Sans Serif 8.25 (the forms' default) at 96 dots per inch: "W" is 11
// pixels (165 twips), a line 13 pixels (195 twips), so "WWW" needs 495.
ControlRoom room(const char* type, double width, double height) {
    ControlRoom r;
    r.type = type;
    r.width = width;
    r.height = height;
    return r;
}

TEST(TextFit, EachControlAtTheEdgeOfItsRoom) {
    TableMeasurer measurer;
    ControlRoom bold = room("VB.Label", 495, 195);
    bold.font.bold = true;
    ControlRoom grows = room("VB.Label", 100, 195);
    grows.auto_size = true;
    ControlRoom grows_down = grows;
    grows_down.word_wrap = true;
    grows_down.width = 495;
    ControlRoom multi = room("VB.TextBox", 495 + 90, 585);
    multi.multi_line = true;
    ControlRoom pixels = room("VB.Label", 33, 13);
    pixels.scale_mode = 3;
    ControlRoom pixels_short = pixels;
    pixels_short.width = 32;
    ControlRoom user = room("VB.Label", 32, 13);  // 100 units across 1,500 twips
    user.scale_mode = 0;
    user.scale_width = 100;
    user.client_width = 1500;
    user.scale_height = 100;
    user.client_height = 1500;
    struct Case {
        const char* what;
        ControlRoom room;
        const char* property;
        const char* text;
        Fit fit;
        double needs, has;
    };
    const Case cases[] = {
        {"exactly as wide", room("VB.Label", 495, 195), "Caption", "WWW", Fit::Fits, 495, 495},
        {"a pixel short", room("VB.Label", 480, 195), "Caption", "WWW", Fit::TooWide, 495, 480},
        {"bold is a pixel wider a character", bold, "Caption", "WWW", Fit::TooWide, 540, 495},
        {"an access key takes no room", room("VB.Label", 495, 195), "Caption", "&WWW", Fit::Fits, 495, 495},
        {"a button's edges", room("VB.CommandButton", 615, 375), "Caption", "WWW", Fit::Fits, 495, 495},
        {"a button's edges, short", room("VB.CommandButton", 600, 375), "Caption", "WWW", Fit::TooWide, 495, 480},
        {"a check box's box", room("VB.CheckBox", 495 + 285, 255), "Caption", "WWW", Fit::Fits, 495, 495},
        {"a frame's caption never wraps", room("VB.Frame", 495 + 300, 1000), "Caption", "WWW WWW", Fit::TooWide,
         1035, 495},
        {"a label wraps into its lines", room("VB.Label", 495, 585), "Caption", "WWW WWW WWW", Fit::Fits, 585, 585},
        {"a line more than its height", room("VB.Label", 495, 390), "Caption", "WWW WWW WWW", Fit::TooTall, 585,
         390},
        {"a word wider than a wrapping label", room("VB.Label", 495, 585), "Caption", "WWWW WW", Fit::TooWide, 660,
         495},
        {"its own line breaks", room("VB.Label", 495, 195), "Caption", "WWW\r\nWWW", Fit::TooTall, 390, 195},
        {"a single-line text box scrolls", room("VB.TextBox", 495 + 90, 585), "Text", "WWW WWW", Fit::TooWide, 1035,
         495},
        {"a multi-line one wraps", multi, "Text", "WWW WWW", Fit::Fits, 390, 525},
        {"a list box's item", room("VB.ListBox", 495 + 90, 1000), "List", "WWW", Fit::Fits, 495, 495},
        {"AutoSize grows", grows, "Caption", "WWW WWW WWW", Fit::Grows, 0, 0},
        {"AutoSize with WordWrap grows downwards", grows_down, "Caption", "WWW WWW WWW", Fit::Grows, 0, 0},
        {"... but keeps its width", grows_down, "Caption", "WWW WWWW", Fit::TooWide, 660, 495},
        {"a tooltip has no room", room("VB.Label", 10, 10), "ToolTipText", "WWW", Fit::NotChecked, 0, 0},
        {"a menu has no room", room("VB.Menu", 0, 0), "Caption", "WWW", Fit::NotChecked, 0, 0},
        {"a form in pixels", pixels, "Caption", "WWW", Fit::Fits, 495, 495},
        {"a form in pixels, short", pixels_short, "Caption", "WWW", Fit::TooWide, 495, 480},
        {"a form of its own scale", user, "Caption", "WWW", Fit::TooWide, 495, 480},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const FitResult r = check_Fit(c.room, c.property, c.text, measurer);
        EXPECT_EQ(r.fit, c.fit);
        EXPECT_DOUBLE_EQ(r.needs, c.needs);
        EXPECT_DOUBLE_EQ(r.has, c.has);
    }
}

TEST(TextFit, FiguresInWords) {
    FitResult wide;
    wide.fit = Fit::TooWide;
    wide.needs = 1820;
    wide.has = 1215;
    EXPECT_EQ(describe_Fit(wide), "needs 1,820 twips, has 1,215");
    FitResult tall{Fit::TooTall, 585, 390, 3, 2};
    EXPECT_EQ(describe_Fit(tall), "needs 3 lines (585 twips high), has 390 twips (2 lines)");
    EXPECT_EQ(describe_Fit(FitResult{Fit::Fits, 10, 20}), "");
    EXPECT_EQ(twips_Text(1234567.4), "1,234,567");
    EXPECT_EQ(twips_Text(999), "999");
    EXPECT_EQ(property_OfParameter("Fit.frmFit.lstItems.List(3)"), "List");
    EXPECT_EQ(property_OfParameter("Fit.frmFit.lblName(2).Caption"), "Caption");
}

TEST(TableMeasurer, CarriedWidthsOfTheFormsFonts) {
    TableMeasurer m;
    const FontSpec sans;  // MS Sans Serif 8.25
    EXPECT_DOUBLE_EQ(m.measure(sans, "W").width, 165);
    EXPECT_DOUBLE_EQ(m.measure(sans, "W").height, 195);
    EXPECT_DOUBLE_EQ(m.measure(sans, "").width, 0);
    EXPECT_EQ(m.metrics_Name(sans), "MS Sans Serif (carried bitmap widths)");
    // A wide (East Asian) character takes a whole em: 11 pixels at 8.25 points.
    EXPECT_DOUBLE_EQ(m.measure(sans, "\xE6\x97\xA5").width, 165);
    // Larger sizes are wider; past the largest strike the widths scale.
    const FontSpec ten{"MS Sans Serif", 9.75}, big{"MS Sans Serif", 24};
    EXPECT_GT(m.measure(ten, "Wide text").width, m.measure(sans, "Wide text").width);
    EXPECT_GT(m.measure(big, "Wide text").width, m.measure(ten, "Wide text").width);

    const FontSpec arial{"Arial", 8.25}, courier{"Courier New", 10};
    EXPECT_EQ(m.metrics_Name(arial), "Liberation Sans for Arial");
    EXPECT_EQ(m.metrics_Name(courier), "Liberation Mono for Courier New");
    EXPECT_EQ(m.metrics_Name(FontSpec{"Times New Roman", 12}), "Liberation Serif for Times New Roman");
    // A typewriter face: every character as wide as any other.
    EXPECT_DOUBLE_EQ(m.measure(courier, "iii").width, m.measure(courier, "WWW").width);
    EXPECT_LT(m.measure(arial, "iii").width, m.measure(arial, "WWW").width);
}

RoomTable two_Rooms() {
    RoomTable t;
    ControlRoom label = room("VB.Label", 1215, 255);
    label.font = {"Odd\tface\\name", 9.75, true, true};
    label.word_wrap = true;
    label.left = 120;
    label.top = -30000;  // parked out of sight, as forms do
    label.container = "fra\tShip(2)";
    ControlRoom frame = room("VB.Frame", 121, 65);
    frame.scale_mode = 3;
    frame.scale_width = 300;
    frame.scale_height = 200;
    frame.client_width = 4500;
    frame.client_height = 3000;
    t.set("Fit.frmFit.lblName.Caption", label);
    t.set("Fit.frmPixels.fraShip.Caption", frame);
    return t;
}

TEST(FitFile, WrittenAndReadBackWholeEscapedAndInOrder) {
    const RoomTable t = two_Rooms();
    const std::string bytes = format_FitFile(t);
    EXPECT_EQ(bytes,
              "QJ_FIT\t1\n"
              "Fit.frmFit.lblName.Caption\tVB.Label\t1215\t255\tOdd\\tface\\\\name\t9.75\t1\t1\t0\t1\t0\t1\t0\t0\t0\t0"
              "\t120\t-30000\tfra\\tShip(2)\n"
              "Fit.frmPixels.fraShip.Caption\tVB.Frame\t121\t65\tMS Sans Serif\t8.25\t0\t0\t0\t0\t0\t3\t300\t200\t4500\t"
              "3000\t0\t0\t\n");
    auto back = parse_FitFile(bytes, "x.lan.fit");
    ASSERT_TRUE(back) << back.error().describe();
    ASSERT_EQ(back.value().size(), 2u);
    for (const auto& [key, entry] : t.entries()) {
        const ControlRoom* found = back.value().find(entry.parameter);
        ASSERT_NE(found, nullptr) << entry.parameter;
        EXPECT_EQ(*found, entry.room);
    }
    // Names compare as the language file's do, without letter case.
    EXPECT_NE(back.value().find("FIT.FRMFIT.LBLNAME.CAPTION"), nullptr);
    EXPECT_EQ(back.value().find("Fit.frmFit.lblOther.Caption"), nullptr);
}

TEST(FitFile, DamageIsRefusedWithItsLine) {
    const std::string good = "P\tVB.Label\t1\t2\tArial\t8\t0\t0\t0\t0\t0\t1\t0\t0\t0\t0";
    struct Case {
        std::string bytes;
        unsigned line;
        const char* says;
    };
    const Case cases[] = {
        {"", 1, "empty"},
        {"QJ_LAN\t1\n", 1, "not a side file"},
        {"QJ_FIT\t2\n", 1, "version 2"},
        {"QJ_FIT\t1\nP\tVB.Label\t1\n", 2, "expected 16 fields, found 3"},
        {"QJ_FIT\t1\n" + good + "\n" + good.substr(0, good.size() - 1) + "x\n", 3, "not understood"},
        {"QJ_FIT\t1\nP\tVB.Label\tnan\t2\tArial\t8\t0\t0\t0\t0\t0\t1\t0\t0\t0\t0\n", 2, "not understood"},
        {"QJ_FIT\t1\nP\tVB.Label\t1\t2\tArial\t8\t2\t0\t0\t0\t0\t1\t0\t0\t0\t0\n", 2, "not understood"},
        {"QJ_FIT\t1\nP\tVB.Label\t1\t2\tArial\t8\t0\t0\t0\t0\t0\t9\t0\t0\t0\t0\n", 2, "not understood"},
        {"QJ_FIT\t1\nP\\q\tVB.Label\t1\t2\tArial\t8\t0\t0\t0\t0\t0\t1\t0\t0\t0\t0\n", 2, "not understood"},
        // Sizes no form holds: a negative width, a font of 0 or 5,000 points, a width of 10^12.
        {"QJ_FIT\t1\nP\tVB.Label\t-5\t2\tArial\t8\t0\t0\t0\t0\t0\t1\t0\t0\t0\t0\n", 2, "out of range"},
        {"QJ_FIT\t1\nP\tVB.Label\t1\t2\tArial\t0\t0\t0\t0\t0\t0\t1\t0\t0\t0\t0\n", 2, "not understood"},
        {"QJ_FIT\t1\nP\tVB.Label\t1\t2\tArial\t5000\t0\t0\t0\t0\t0\t1\t0\t0\t0\t0\n", 2, "out of range"},
        {"QJ_FIT\t1\nP\tVB.Label\t1e12\t2\tArial\t8\t0\t0\t0\t0\t0\t1\t0\t0\t0\t0\n", 2, "out of range"},
        // A place no form holds: not a number, infinite, beyond 10^9 either way.
        {"QJ_FIT\t1\n" + good + "\tleft\t0\t\n", 2, "not understood"},
        {"QJ_FIT\t1\n" + good + "\t0\tinf\t\n", 2, "not understood"},
        {"QJ_FIT\t1\n" + good + "\t2e9\t0\tfra\n", 2, "out of range"},
        {"QJ_FIT\t1\n" + good + "\t0\t-2e9\tfra\n", 2, "out of range"},
        {"QJ_FIT\t1\n" + good + "\t0\t0\tfra\\q\n", 2, "not understood"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        auto r = parse_FitFile(c.bytes, "x.lan.fit");
        ASSERT_FALSE(r);
        EXPECT_EQ(r.error().line, c.line);
        EXPECT_EQ(r.error().file, "x.lan.fit");
        EXPECT_NE(r.error().message.find(c.says), std::string::npos) << r.error().message;
    }
    // A line of the first writers (no place) reads as a control on the
    // form's corner; a newer writer's extra fields are passed over; CR LF
    // lines read as LF.
    auto newer = parse_FitFile("QJ_FIT\t1\r\n" + good + "\r\nQ\t" + good.substr(2) + "\t15\t30\tpic\textra\r\n",
                               "x.lan.fit");
    ASSERT_TRUE(newer) << newer.error().describe();
    ASSERT_NE(newer.value().find("P"), nullptr);
    EXPECT_EQ(newer.value().find("P")->left, 0);
    EXPECT_EQ(newer.value().find("P")->container, "");
    ASSERT_NE(newer.value().find("Q"), nullptr);
    EXPECT_EQ(newer.value().find("Q")->top, 30);
    EXPECT_EQ(newer.value().find("Q")->container, "pic");
}

TEST(FitFile, BesideTheLanguageFile) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("qj_fit_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string lan = (dir / "App.lan").string();
    EXPECT_EQ(fit_FileName(lan), lan + ".fit");
    auto none = read_FitFile(lan);
    ASSERT_TRUE(none);
    EXPECT_TRUE(none.value().empty());
    ASSERT_TRUE(write_FitFile(lan, two_Rooms()));
    auto back = read_FitFile(lan);
    ASSERT_TRUE(back) << back.error().describe();
    EXPECT_EQ(format_FitFile(back.value()), format_FitFile(two_Rooms()));
    std::filesystem::remove_all(dir);
}

TEST(FitReview, CountsPerLanguageOnlyTextsWithARoom) {
    using namespace QJ_Language;
    ConfigurationFile db;
    db.indexes = {{1, "A.f.lblName.Caption", False}, {2, "A.f.lblName.ToolTipText", False}, {3, "A.f.Caption", False}};
    db.Languages = {{1, "English", False}, {2, "German", False}};
    auto tr = [](std::int32_t id, const char* name, std::int32_t lang, const char* language, const char* text) {
        return Translations{{lang, language, False}, {id, name, False}, False, text};
    };
    db.Translations = {tr(1, "A.f.lblName.Caption", 1, "English", "WWW"),
                       tr(1, "A.f.lblName.Caption", 2, "German", "WWWW"),
                       tr(2, "A.f.lblName.ToolTipText", 2, "German", "WWWWWWWW"),
                       tr(3, "A.f.Caption", 2, "German", "WWWWWWWW")};
    RoomTable rooms;
    rooms.set("A.f.lblName.Caption", room("VB.Label", 495, 195));
    rooms.set("A.f.lblName.ToolTipText", room("VB.Label", 495, 195));
    TableMeasurer m;
    const auto fits = fit_Of(db, rooms, m);
    ASSERT_EQ(fits.size(), 2u);
    EXPECT_EQ(fits[0].name, "English");
    EXPECT_EQ(fits[0].checked, 1u);
    EXPECT_EQ(fits[0].flagged, 0u);
    EXPECT_EQ(fits[1].checked, 1u);  // the tooltip has no room to miss
    EXPECT_EQ(fits[1].flagged, 1u);
}

}  // namespace
