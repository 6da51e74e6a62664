// The file dialog wrapper's contract, with a stand-in for the dialog.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>

#include "../QtTestApp.h"
#include "QJ_Language/Error.h"
#include "qj_dialogs/ActiveText.h"
#include "qj_dialogs/cmnDlg.h"

namespace {

using namespace qj_dialogs;
using namespace std::string_literals;

// convert_Filter turns the pipe-separated filter into the NUL-separated form that ends in two
// NULs. Each '|' becomes a NUL, but a trailing '|' adds no third NUL: "a|b|" gives "a\0b\0\0". A
// filter with no '|' only gains the closing pair, and an empty filter becomes just "\0\0".
TEST(cmnDlg, ConvertFilter) {
    struct Case {
        std::string in, out;
    } cases[] = {{"Text (*.txt)|*.txt", "Text (*.txt)\0*.txt\0\0"s},
                 {"Languages Files (*.lan)", "Languages Files (*.lan)\0\0"s},
                 {"a|b|", "a\0b\0\0"s},
                 {"", "\0\0"s}};
    for (const auto& c : cases) EXPECT_EQ(convert_Filter(c.in), c.out) << c.in;
}

// cut_AtNull keeps a single name up to its first NUL and drops the padding after it. A list of the
// form "folder\0name\0name\0\0" comes back with its parts joined by single spaces. A buffer that
// starts with NUL gives "".
TEST(cmnDlg, CutAtNull) {
    struct Case {
        std::string in, out;
    } cases[] = {{"C:\\Work\\a.lan\0   "s, "C:\\Work\\a.lan"},
                 {"C:\\Work\0a.lan\0b.lan\0\0"s, "C:\\Work a.lan b.lan"},
                 {"plain", "plain"},
                 {"\0\0"s, ""}};
    for (const auto& c : cases) EXPECT_EQ(cut_AtNull(c.in), c.out);
}

struct Script {
    FileDialogAnswer answer;
    std::vector<FileDialogRequest> seen;
    FileDialogBackend backend() {
        return [this](const FileDialogRequest& r) {
            seen.push_back(r);
            return answer;
        };
    }
};

TEST(cmnDlg, ChosenFileComesBackWithItsTitle) {
    Script script;
    // The answer's third field is what comes back as FilterIndex, 2 here, and its fourth is what
    // comes back as ExtendedError.
    script.answer = {true, "C:\\Work\\a.lan", 2, 0};
    cmnDlg d;
    d.set_Backend(script.backend());
    d.FileName = "*.lan";
    d.Filter = "Text (*.txt)|*.txt|Lan|*.lan";
    d.FilterIndex = 1;
    d.DialogTitle = "Find";
    d.HelpFile = "kept";
    d.ShowSave();
    ASSERT_EQ(script.seen.size(), 1u);
    // ShowSave sends kind 2, and the filter reaches the backend already converted by
    // convert_Filter.
    EXPECT_EQ(script.seen[0].kind, 2);
    EXPECT_EQ(script.seen[0].filter, "Text (*.txt)\0*.txt\0Lan\0*.lan\0\0"s);
    EXPECT_EQ(script.seen[0].title, "Find");
    EXPECT_EQ(d.APIReturn(), 1);
    EXPECT_EQ(d.FileName, "C:\\Work\\a.lan");
    // FileTitle is taken from the returned path after its last backslash: "C:\Work\a.lan" gives
    // "a.lan". Action stays 0 and HelpFile is passed through untouched.
    EXPECT_EQ(d.FileTitle, "a.lan");
    EXPECT_EQ(d.FilterIndex, 2);
    EXPECT_EQ(d.ExtendedError(), 0);
    EXPECT_EQ(d.Action(), 0);
    EXPECT_EQ(d.HelpFile, "kept");
}

TEST(cmnDlg, CancelKeepsTheNameOrRaises) {
    // The answer is left default-constructed here, and the expectations below treat it as a
    // cancelled dialog.
    Script script;
    cmnDlg d;
    d.set_Backend(script.backend());
    d.FileName = "*.lan";
    d.ShowOpen();
    EXPECT_EQ(d.APIReturn(), 0);
    EXPECT_EQ(d.FileName, "*.lan");
    // The same cancel now raises, with kErrCancel and the fixed text, instead of returning
    // quietly.
    d.CancelError = true;
    try {
        d.ShowOpen();
        FAIL() << "no error";
    } catch (const QJ_Language::Error& e) {
        EXPECT_EQ(e.number(), kErrCancel);
        EXPECT_STREQ(e.what(), "Cancel was selected.");
    }
}

TEST(cmnDlg, BufferSizes) {
    Script script;
    script.answer = {true, std::string(127, 'x'), 1, 0};
    cmnDlg d;
    d.set_Backend(script.backend());
    d.FileName = "*.lan";
    d.MaxFileSize = 0;  // 128 characters, the NUL included
    d.ShowOpen();
    EXPECT_EQ(d.APIReturn(), 1);

    // 128 characters plus the NUL need 129, one more than the buffer. The wrapper raises
    // kErrBufferTooSmall, sets ExtendedError, and leaves FileName as it was.
    script.answer.file_buffer = std::string(128, 'x');
    d.FileName = "*.lan";
    try {
        d.ShowOpen();
        FAIL() << "no error";
    } catch (const QJ_Language::Error& e) {
        EXPECT_EQ(e.number(), kErrBufferTooSmall);
        EXPECT_STREQ(e.what(), "Buffer to small");
    }
    EXPECT_EQ(d.ExtendedError(), kFnerrBufferTooSmall);
    EXPECT_EQ(d.FileName, "*.lan");

    // Sizes count characters: 127 letters of two UTF-8 bytes each still fit.
    std::string wide;
    for (int i = 0; i < 127; ++i) wide += "\xC3\xA9";
    script.answer.file_buffer = wide;
    d.FileName = wide;
    d.ShowOpen();
    EXPECT_EQ(d.APIReturn(), 1);
    EXPECT_EQ(d.FileName, wide);

    // A proposed name that does not fit: no dialog at all.
    d.FileName = std::string(128, 'y');
    // A 128-character proposed name is rejected before the backend is called. The request count
    // stays the same and APIReturn is 0.
    const auto shown = script.seen.size();
    d.ShowOpen();
    EXPECT_EQ(script.seen.size(), shown);
    EXPECT_EQ(d.APIReturn(), 0);
}

TEST(ActiveText, SelectsTheWholeTextOfATextBox) {
    // A QApplication must exist before any widget is made.
    qt_test::test_App("dialogs_tests");
    QLineEdit box(QStringLiteral("hello"));
    box.setCursorPosition(2);
    // All of the text is selected, whatever the cursor position was.
    select_ActiveText(&box);
    EXPECT_EQ(box.selectedText(), "hello");
    select_ActiveText(nullptr);  // not a text box: nothing
}

}  // namespace
