// A form drawn from the rooms `qjlang process` records (tests/data/fit-form:
// a form measured in pixels holding a label, a frame with a frame without a
// caption inside it holding a label in twips, and a picture box of a user
// scale holding a button): every control at its known place on the form.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>

#include "CliTestSupport.h"
#include "qj_review/FormLayout.h"

namespace {

namespace fs = std::filesystem;
using qj::review::FormDrawing;

const fs::path kData = fs::path(QJ_TEST_DATA_DIR);

TEST(FormLayoutCli, EveryControlOfTheFixtureFormIsInItsKnownPlace) {
    const fs::path dir = fs::temp_directory_path() / ("qj_form_layout_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "scratch");
    fs::copy(kData / "fit-form", dir / "project");
    fs::copy_file(kData / "process" / "config.ini", dir / "project" / "config.ini");
    const cli_test::CliRun r = cli_test::run_Qjlang(
        {.args = {"process", "Places.vbp", "--yes", "--config", "config.ini", "--no-source"},
         .folder = (dir / "project").string()},
        dir / "scratch");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    auto rooms = qj::review::read_FitFile((dir / "project" / "Places.lan").string());
    fs::remove_all(dir);
    ASSERT_TRUE(rooms) << rooms.error().describe();

    // A frame without a caption and a picture box hold no text: their
    // places are recorded so that what they hold can be placed.
    const FormDrawing form = qj::review::lay_OutForm(rooms.value(), "Places.frmPlaces.lblTitle.Caption");
    EXPECT_EQ(form.form, "Places.frmPlaces");
    EXPECT_EQ(form.caption_parameter, "Places.frmPlaces.Caption");
    EXPECT_DOUBLE_EQ(form.width, 320);
    EXPECT_DOUBLE_EQ(form.height, 240);
    struct Box {
        double x, y, width, height;
        int depth;
        std::string parameter;
    };
    std::map<std::string, Box> got;
    std::vector<int> depths;
    for (const auto& c : form.controls) {
        got[c.name] = {c.x, c.y, c.width, c.height, c.depth, c.parameter};
        depths.push_back(c.depth);
    }
    EXPECT_TRUE(std::is_sorted(depths.begin(), depths.end()));  // containers drawn first
    const std::map<std::string, Box> expected = {
        {"lblTitle", {8, 8, 200, 17, 0, "Places.frmPlaces.lblTitle.Caption"}},
        {"fraShip", {16, 40, 200, 120, 0, "Places.frmPlaces.fraShip.Caption"}},
        // Inside a frame Left and Top are twips, whatever the form's scale.
        {"fraInner", {24, 56, 160, 60, 1, "Places.frmPlaces.fraInner.(Place)"}},
        {"lblStreet", {34, 76, 81, 17, 2, "Places.frmPlaces.lblStreet.Caption"}},
        {"picTools", {0, 196, 320, 40, 0, "Places.frmPlaces.picTools.(Place)"}},
        // 200 x 100 units over 4,800 x 600 twips, inside the box's 2-pixel border.
        {"cmdGo", {162, 208, 80, 20, 1, "Places.frmPlaces.cmdGo.Caption"}},
    };
    ASSERT_EQ(got.size(), expected.size());
    for (const auto& [name, e] : expected) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(got.count(name));
        const Box& g = got[name];
        EXPECT_NEAR(g.x, e.x, 1e-9);
        EXPECT_NEAR(g.y, e.y, 1e-9);
        EXPECT_NEAR(g.width, e.width, 1e-9);
        EXPECT_NEAR(g.height, e.height, 1e-9);
        EXPECT_EQ(g.depth, e.depth);
        EXPECT_EQ(g.parameter, e.parameter);
    }
}

}  // namespace
