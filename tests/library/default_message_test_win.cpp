// Inside a VB6 program there is no console: with no handler installed, the
// profile routines' message is a message box, its text and title in the
// letters given (the box itself is caught before the system draws it).
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "QJ_Language/Hooks.h"
#include "QJ_Language/Profile.h"
#include "hooks/DefaultMessage.h"

using namespace QJ_Language;

namespace {

struct Box {
    std::wstring text, caption;
    unsigned style;
};
std::vector<Box> boxes;

int record_Box(void*, const wchar_t* text, const wchar_t* caption, unsigned style) {
    boxes.push_back({text, caption, style});
    return IDOK;
}

}  // namespace

TEST(DefaultMessage, BlankNamesPutUpAnErrorBox) {
    boxes.clear();
    const MessageHandler previous = set_MessageHandler({});  // the library's own
    const MessageBoxCall system = set_MessageBoxCall(&record_Box);

    EXPECT_EQ(read_Parameter(" ", "Indexes", "\xD0\x9A\xD0\xBB\xD1\x8E\xD1\x87"), "");  // Ключ
    EXPECT_EQ(write_Parameter("config.ini", "", "Caption", "x"), False);

    set_MessageBoxCall(system);
    set_MessageHandler(previous);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].caption, L"Reading IniFileName");
    EXPECT_EQ(boxes[0].text, L"Some parameter has been modified!\r\nIniFileName :  \r\nApplication : Indexes\r\n"
                             L"Parameter   : \u041A\u043B\u044E\u0447\r\n");
    EXPECT_EQ(boxes[1].caption, L"Writing IniFileName");
    for (const Box& b : boxes) {
        EXPECT_EQ(b.style & MB_ICONMASK, static_cast<unsigned>(MB_ICONERROR));
        EXPECT_EQ(b.style & MB_TYPEMASK, static_cast<unsigned>(MB_OK));
    }
}
