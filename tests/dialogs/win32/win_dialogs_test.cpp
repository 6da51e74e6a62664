// The native Windows person port against the system itself (under Wine in
// CI): the boxes are answered through their controls by a hook that sees
// each dialog come up, the settings reach the registry where the VB runtime
// keeps them, the clipboard holds the text, and the file dialog wrapper's
// contract holds over the real common dialogs.
#include <gtest/gtest.h>
#include <windows.h>

#include <QJ_Language/Error.h>

#include <functional>
#include <string>

#include "qj/WideText.h"
#include "qj_dialogs/WinClipboard.h"
#include "qj_dialogs/WinCmnDlg.h"
#include "qj_dialogs/WinPersonPort.h"
#include "qj_dialogs/WinSettingsStore.h"

namespace {

using namespace qj_dialogs;

// Answers the next dialog of this thread as soon as it is activated.
class DialogAnswer {
public:
    // Makes itself the current instance and installs a CBT hook on this thread only, so on_Cbt
    // sees each window as it is activated. current_ is a single static pointer, so only one
    // DialogAnswer may be alive at a time. Copying is deleted because the hook reaches the object
    // through that pointer.
    explicit DialogAnswer(std::function<void(HWND)> answer) {
        current_ = this;
        answer_ = std::move(answer);
        hook_ = SetWindowsHookExW(WH_CBT, on_Cbt, nullptr, GetCurrentThreadId());
    }
    // Removing the hook and clearing current_ leaves later dialogs, shown after this object is
    // gone, alone.
    ~DialogAnswer() {
        UnhookWindowsHookEx(hook_);
        current_ = nullptr;
    }
    DialogAnswer(const DialogAnswer&) = delete;
    DialogAnswer& operator=(const DialogAnswer&) = delete;
    [[nodiscard]] int seen() const { return seen_; }
    [[nodiscard]] const std::wstring& title() const { return title_; }

private:
    // Acts only on the activation of windows of the standard dialog class "#32770". The
    // post-increment counts every such dialog but answers and records the title of the first one
    // only. The event is always passed on to the next hook.
    static LRESULT CALLBACK on_Cbt(int code, WPARAM wparam, LPARAM lparam) {
        if (code == HCBT_ACTIVATE && current_) {
            auto window = reinterpret_cast<HWND>(wparam);
            wchar_t name[64] = {};
            GetClassNameW(window, name, 64);
            if (std::wstring(name) == L"#32770" && current_->seen_++ == 0) {
                wchar_t title[256] = {};
                GetWindowTextW(window, title, 256);
                current_->title_ = title;
                // The answer runs inside the hook while the dialog is being activated; press posts
                // its command, so the dialog's own message loop handles it afterwards.
                current_->answer_(window);
            }
        }
        return CallNextHookEx(nullptr, code, wparam, lparam);
    }
    static inline DialogAnswer* current_ = nullptr;
    std::function<void(HWND)> answer_;
    HHOOK hook_ = nullptr;
    int seen_ = 0;
    std::wstring title_;
};

// Posts the same BN_CLICKED notification the button itself would send, so the dialog handles it as
// a click.
void press(HWND dialog, int id) {
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
}

// An empty title must show the program name given to the port; IDYES gives true and IDNO gives
// false.
TEST(WinPersonPort, QuestionBoxTakesYesAndNoWithItsTitle) {
    WinPersonPort port(nullptr, "QJ_Language AddIn");
    for (int button : {IDYES, IDNO}) {
        DialogAnswer answer([button](HWND box) { press(box, button); });
        const bool yes = port.ask_YesNo("Would you like to delete existing .lan file?", "", Icon::Question);
        EXPECT_EQ(yes, button == IDYES);
        EXPECT_EQ(answer.seen(), 1);
        EXPECT_EQ(answer.title(), L"QJ_Language AddIn");
    }
}

TEST(WinPersonPort, ThreeButtonQuestionTellsEachAnswer) {
    WinPersonPort port;
    const std::pair<int, Answer> cases[] = {
        {IDYES, Answer::Yes}, {IDNO, Answer::No}, {IDCANCEL, Answer::Cancel}};
    for (const auto& [button, expected] : cases) {
        // The structured binding is copied into its own capture, since lambdas cannot capture
        // bindings directly under C++17.
        DialogAnswer answer([button = button](HWND box) { press(box, button); });
        EXPECT_EQ(port.ask_YesNoCancel("Save the changes?", "Babelbox", Icon::Question), expected);
    }
}

// Control 101 is the input field as used here. The typed UTF-16 text comes back as UTF-8, and a
// cancel returns "" even after typing.
TEST(WinPersonPort, InputBoxGivesTheTypedTextOrNothingWhenCancelled) {
    WinPersonPort port;
    {
        DialogAnswer answer([](HWND box) {
            wchar_t shown[64] = {};
            // The default text must already be in the field when the box is activated.
            GetDlgItemTextW(box, 101, shown, 64);
            EXPECT_EQ(std::wstring(shown), L"default");
            SetDlgItemTextW(box, 101, L"Gr\u00fc\u00dfe \u65e5\u672c");
            press(box, IDOK);
        });
        EXPECT_EQ(
            port.ask_Input("Type new string to add to current language (English)", "New string", "default"),
            "Gr\xc3\xbc\xc3\x9f"
            "e \xe6\x97\xa5\xe6\x9c\xac");
        EXPECT_EQ(answer.title(), L"New string");
    }
    {
        DialogAnswer answer([](HWND box) {
            SetDlgItemTextW(box, 101, L"typed, then cancelled");
            press(box, IDCANCEL);
        });
        EXPECT_EQ(port.ask_Input("prompt", "New string", ""), "");
        EXPECT_EQ(answer.seen(), 1);
    }
}

TEST(WinSettingsStore, KeepsSettingsWhereTheRuntimeKeepsThem) {
    // The name is made per process so runs do not collide; the key is deleted at the end.
    const std::string app = "qj-dialogs-test-" + std::to_string(GetCurrentProcessId());
    WinSettingsStore store;
    EXPECT_EQ(store.GetSetting(app, "Settings", "DisplayOnConnect", "0"), "0");
    store.SaveSetting(app, "Settings", "DisplayOnConnect", "1");
    store.SaveSetting(app, "Settings", "Name",
                      "\xc3\x9c"
                      "ber");
    EXPECT_EQ(store.GetSetting(app, "Settings", "DisplayOnConnect", "0"), "1");
    EXPECT_EQ(store.GetSetting(app, "Settings", "Name"),
              "\xc3\x9c"
              "ber");

    // Read as the runtime's GetSetting reads it: a string value below its key.
    const std::wstring key = std::wstring(kVbSettingsKey) + L"\\" + qj::wide_Of(app) + L"\\Settings";
    // RRF_RT_REG_SZ accepts only string values, so this also checks the type the store wrote.
    wchar_t value[16] = {};
    DWORD bytes = sizeof(value);
    ASSERT_EQ(RegGetValueW(HKEY_CURRENT_USER, key.c_str(), L"DisplayOnConnect", RRF_RT_REG_SZ, nullptr, value,
                           &bytes),
              ERROR_SUCCESS);
    EXPECT_EQ(std::wstring(value), L"1");
    // Removes the test's application key and everything below it, leaving the registry as it was
    // found.
    RegDeleteTreeW(HKEY_CURRENT_USER, (std::wstring(kVbSettingsKey) + L"\\" + qj::wide_Of(app)).c_str());
    RegDeleteKeyW(HKEY_CURRENT_USER, (std::wstring(kVbSettingsKey) + L"\\" + qj::wide_Of(app)).c_str());
}

// The write fails on a closed handle and raises an Error whose description names the value's key.
// A read from the same root falls back to the default instead of raising.
TEST(WinSettingsStore, RefusedWriteRaisesNamingTheKey) {
    // A root the registry refuses: a key handle already closed.
    HKEY gone = nullptr;
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"Software", 0, KEY_READ, &gone), ERROR_SUCCESS);
    RegCloseKey(gone);
    WinSettingsStore store(gone, L"qj-refused");
    try {
        store.SaveSetting("App", "Section", "DisplayOnConnect", "1");
        ADD_FAILURE() << "no error";
    } catch (const QJ_Language::Error& e) {
        EXPECT_EQ(e.number(), 75);
        EXPECT_NE(e.description().find("DisplayOnConnect"), std::string::npos) << e.description();
    }
    EXPECT_EQ(store.GetSetting("App", "Section", "DisplayOnConnect", "0"), "0");
}

// The text, with CRLF and non-ASCII characters, must come back exactly as UTF-8; after clearing,
// reading gives "".
TEST(WinClipboard, HoldsUnicodeTextAndClears) {
    clipboard_SetText(nullptr, "line 1\r\n\xc3\xa9t\xc3\xa9 \xe2\x82\xac");
    EXPECT_EQ(clipboard_Text(nullptr), "line 1\r\n\xc3\xa9t\xc3\xa9 \xe2\x82\xac");
    clipboard_Clear(nullptr);
    EXPECT_EQ(clipboard_Text(nullptr), "");
}

// GetTempPathW returns the folder with a trailing backslash, so names can be appended to it
// directly.
std::wstring temp_Folder() {
    wchar_t buffer[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, buffer);
    return buffer;
}

// The file-name field of the system's open and save dialogs.
HWND name_Field(HWND dialog) {
    // The two dialog layouts put the name field in different controls; the first one present is
    // used.
    for (int id : {0x47c /* combo */, 0x480 /* edit */})
        if (HWND field = GetDlgItem(dialog, id)) return field;
    return nullptr;
}

// A full path typed into the name field comes back as FileName, with its last part as FileTitle. A
// cancel leaves APIReturn 0 and FileName unchanged, and raises kErrCancel only when CancelError is
// set.
TEST(WinCmnDlg, ChosenNameComesBackAndCancelRaisesOnlyWhenAsked) {
    const std::wstring folder = temp_Folder();
    const std::wstring name = L"qj-dialog-test.lan";
    {
        DialogAnswer answer([&](HWND dialog) {
            HWND field = name_Field(dialog);
            ASSERT_NE(field, nullptr);
            SetWindowTextW(field, (folder + name).c_str());
            press(dialog, IDOK);
        });
        win::cmnDlg dialog;
        dialog.DialogTitle = "Find language file";
        dialog.Filter = "Languages Files (*.lan)";
        dialog.FileName = "*.lan";
        // Large enough for the temporary folder plus the test's file name.
        dialog.MaxFileSize = 260;
        dialog.ShowSave();
        EXPECT_EQ(answer.title(), L"Find language file");
        EXPECT_EQ(dialog.APIReturn(), 1);
        EXPECT_EQ(qj::wide_Of(dialog.FileTitle), name);
        EXPECT_EQ(qj::wide_Of(dialog.FileName), folder + name);
    }
    for (bool cancel_error : {false, true}) {
        DialogAnswer answer([](HWND dialog) { press(dialog, IDCANCEL); });
        win::cmnDlg dialog;
        dialog.FileName = "*.lan";
        dialog.CancelError = cancel_error;
        try {
            dialog.ShowOpen();
            // Reaching this line without raising is right only when CancelError is off.
            EXPECT_FALSE(cancel_error);
        } catch (const QJ_Language::Error& e) {
            EXPECT_TRUE(cancel_error);
            EXPECT_EQ(e.number(), kErrCancel);
            EXPECT_EQ(e.description(), "Cancel was selected.");
        }
        EXPECT_EQ(dialog.APIReturn(), 0);
        EXPECT_EQ(dialog.FileName, "*.lan");
    }
}

// A MaxFileSize of 20 cannot hold the temporary path plus the 44-character name. The real dialog's
// buffer failure comes out as kErrBufferTooSmall, with ExtendedError set to kFnerrBufferTooSmall.
TEST(WinCmnDlg, NameLongerThanTheBufferRaisesBufferTooSmall) {
    const std::wstring long_name = temp_Folder() + std::wstring(40, L'x') + L".lan";
    DialogAnswer answer([&](HWND dialog) {
        SetWindowTextW(name_Field(dialog), long_name.c_str());
        press(dialog, IDOK);
    });
    win::cmnDlg dialog;
    dialog.MaxFileSize = 20;
    try {
        dialog.ShowSave();
        ADD_FAILURE() << "no error";
    } catch (const QJ_Language::Error& e) {
        EXPECT_EQ(e.number(), kErrBufferTooSmall);
    }
    EXPECT_EQ(dialog.ExtendedError(), kFnerrBufferTooSmall);
}

}  // namespace
