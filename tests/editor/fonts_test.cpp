// Every script a translator meets is drawn with real glyphs, not boxes: the
// characters of each fixture of another script (decoded in its code page)
// and a Korean text are laid out in the grid's font, and each glyph Qt picks
// (its font fallback included) must exist. A machine without a font for
// Chinese, Japanese or Korean fails here instead of showing empty squares.
#include <gtest/gtest.h>

#include <QFont>
#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "../QtTestApp.h"
#include "FrozenTableView.h"
#include "EditorWindow.h"
#include "QJ_Language/Codepage.h"
#include "WindowFixture.h"

namespace {

namespace fs = std::filesystem;

// The characters of `text` that `font` (with its fallbacks) draws as the
// empty glyph, each once.
QString missing_Glyphs(const QString& text, const QFont& font) {
    std::set<char32_t> seen;
    QString missing;
    for (const char32_t c : text.toUcs4()) {
        if (c < 0x21 || !seen.insert(c).second) continue;
        const QString one = QString::fromUcs4(&c, 1);
        QTextLayout layout(one, font);
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        bool drawn = false;
        for (const QGlyphRun& run : layout.glyphRuns())
            for (const quint32 glyph : run.glyphIndexes()) drawn = drawn || glyph != 0;
        if (!drawn) missing += one;
    }
    return missing;
}

TEST(Fonts, EveryScriptOfTheFixturesIsDrawnWithGlyphs) {
    editor_test::app();
    // The font the grid draws its cells in.
    editor_test::MapStore store;
    editor_test::ScriptedPort port;
    Babelbox::EditorWindow::Options options;
    options.program_dir = fs::temp_directory_path().string();
    options.prompts = &port;
    options.settings = &store;
    Babelbox::EditorWindow main(std::move(options));
    const QFont font = main.grid()->font();

    struct Sample {
        std::string name;
        QString text;
    };
    std::vector<Sample> samples;
    // Each fixture names its code page after the language: "greek-1253.frm".
    for (const auto& entry : fs::directory_iterator(std::string(QJ_TEST_DATA_DIR) + "/detection")) {
        const std::string stem = entry.path().stem().string();
        const std::string page = stem.substr(stem.rfind('-') + 1);
        if (page == "ascii") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), {}};
        samples.push_back(
            {stem, QString::fromStdString(QJ_Language::Codepage::get("windows-" + page)->decode(bytes))});
    }
    ASSERT_GE(samples.size(), 4u) << "the fixtures of other scripts are missing";
    samples.push_back({"korean", QString::fromUtf8("파일을 저장할 수 없습니다. 설정")});
    // The forms Windows code pages hold (U+301C, which they lack, is spelt
    // out by code wherever it is refused, as no font here has it).
    samples.push_back({"windows forms", QString::fromUtf8("～ ‖ ∥ − －")});
    for (const Sample& s : samples)
        EXPECT_EQ(missing_Glyphs(s.text, font), QString())
            << s.name << ": no font draws these characters (scripts/install-deps.sh installs one)";
}

}  // namespace
