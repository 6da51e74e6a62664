// The rooms of a project's control texts, from real forms (tests/data/fit:
// MS Sans Serif by default, a bold italic Arial check box, a form measured in
// pixels whose Tahoma its frame takes), kept beside the language file by
// `qjlang process` and counted by `qjlang stats --checks` once German
// translations are in: some fit, some are too wide, one too tall.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "CliTestSupport.h"

namespace {

namespace fs = std::filesystem;
using cli_test::CliRun;

const fs::path kData = fs::path(QJ_TEST_DATA_DIR);

class ControlFitCli : public ::testing::Test {
protected:
    fs::path dir = fs::temp_directory_path() / ("qj_fit_cli_" + std::to_string(::getpid()));

    void SetUp() override {
        fs::remove_all(dir);
        fs::create_directories(dir / "scratch");
        fs::copy(kData / "fit", dir / "project");
        fs::copy_file(kData / "process" / "config.ini", dir / "project" / "config.ini");
    }
    void TearDown() override { fs::remove_all(dir); }

    CliRun qjlang(std::vector<std::string> args) {
        return cli_test::run_Qjlang({.args = std::move(args), .folder = (dir / "project").string()}, dir / "scratch");
    }
    std::string side_File() { return cli_test::slurp((dir / "project" / "Fit.lan.fit").string()); }
};

TEST_F(ControlFitCli, ProcessKeepsTheRoomsAndStatsCountsTheTextsThatDoNotFit) {
    const std::vector<std::string> process = {"process", "Fit.vbp", "--yes", "--config", "config.ini", "--no-source"};
    CliRun r = qjlang(process);
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    const std::string rooms = side_File();
    // Size, font (the form's default; a block of its own, Weight 700 bold;
    // the form's Tahoma where a control has none), AutoSize, MultiLine, and
    // the form's scale (pixels: 300 x 200 units in 4,500 x 3,000 twips),
    // the place (Left, Top, no container: on the form).
    for (const char* line :
         {"QJ_FIT\t1\n",
          "Fit.frmFit.lblName.Caption\tVB.Label\t1215\t255\tMS Sans Serif\t8.25\t0\t0\t0\t0\t0\t1\t0\t0\t6000\t3000\t120\t120\t\n",
          "Fit.frmFit.chkAll.Caption\tVB.CheckBox\t1815\t255\tArial\t9.75\t1\t1\t0\t0\t0\t1\t0\t0\t6000\t3000\t2160\t600\t\n",
          "Fit.frmFit.lblAuto.Caption\tVB.Label\t360\t195\tMS Sans Serif\t8.25\t0\t0\t1\t0\t0\t1\t0\t0\t6000\t3000\t120\t1200\t\n",
          "Fit.frmFit.txtInfo.Text\tVB.TextBox\t1815\t615\tMS Sans Serif\t8.25\t0\t0\t0\t0\t1\t1\t0\t0\t6000\t3000\t2160\t1200\t\n",
          "Fit.frmPixels.fraShip.Caption\tVB.Frame\t121\t65\tTahoma\t8.25\t0\t0\t0\t0\t0\t3\t300\t200\t4500\t3000\t8\t8\t\n"})
        EXPECT_NE(rooms.find(line), std::string::npos) << line << "in\n" << rooms;

    // The English texts were laid out to fit.
    r = qjlang({"stats", "--checks", "Fit.lan"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("English: 0 of 7 control texts do not fit their control\n"), std::string::npos) << r.out;

    struct German {
        const char* index;
        const char* text;
    };
    const German german[] = {
        {"2", "Vollständiger Name:"},  // 1,410 twips in a label of 1,215: too wide
        {"3", "Bitte überprüfen Sie die angegebene Lieferadresse sorgfältig und vollständig."},  // 4 lines of 3
        {"4", "Gesamtsumme aller Positionen"},  // AutoSize: the label grows
        {"5", "&Speichern unter"},              // 1,125 twips on a button's 1,095
        {"6", "Alle Seiten"},                   // fits
        {"10", "Versandart und Lieferung"},     // 1,845 twips in a frame's 1,515
    };
    for (const German& g : german) {
        r = qjlang({"set-text", "Fit.lan", g.index, g.text, "--language", "German"});
        ASSERT_EQ(r.status, 0) << r.err;
    }
    r = qjlang({"stats", "--checks", "Fit.lan"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("German: 4 of 6 control texts do not fit their control\n"), std::string::npos) << r.out;

    // Another run finds the same rooms and writes the same bytes.
    r = qjlang(process);
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(side_File(), rooms);
}

TEST_F(ControlFitCli, ADamagedSideFileIsRefusedWithWhereAndTheRunWritesItAnew) {
    const std::vector<std::string> process = {"process", "Fit.vbp", "--yes", "--config", "config.ini", "--no-source"};
    ASSERT_EQ(qjlang(process).status, 0);
    const std::string rooms = side_File();
    {
        std::ofstream damaged(dir / "project" / "Fit.lan.fit", std::ios::binary | std::ios::app);
        damaged << "Fit.frmFit.lblName.Caption\tVB.Label\twide\n";
    }
    CliRun r = qjlang({"stats", "--checks", "Fit.lan"});
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.err.find("Fit.lan.fit:12: expected 16 fields, found 3"), std::string::npos) << r.err;
    // The rooms are the forms' to give: a run writes them again, saying so.
    r = qjlang(process);
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_NE((r.out + r.err).find("written anew from this run's forms"), std::string::npos) << r.out << r.err;
    EXPECT_EQ(side_File(), rooms);
}

}  // namespace
