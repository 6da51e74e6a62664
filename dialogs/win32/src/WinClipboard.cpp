/*
 * Reads, writes and clears the clipboard as CF_UNICODETEXT, converting with qj::wide_Of and
 * qj::utf8_Of. Each function takes an OpenClipboardLock for the length of its work. The lock
 * retries the open, raises QJ_Language::Error when it cannot get the clipboard, and closes it when
 * it leaves scope, including on a throw.
 */
#include "qj_dialogs/WinClipboard.h"

#include <QJ_Language/Error.h>

#include <cstring>

#include "qj/WideText.h"

namespace qj_dialogs {

namespace {
// The runtime's error number for "Out of memory".
constexpr long kErrOutOfMemory = 7;  // the runtime's "Out of memory"
}  // namespace

namespace {

// Holds the clipboard open; another program may hold it for a moment, so a
// few tries are made before giving up.
class OpenClipboardLock {
public:
    explicit OpenClipboardLock(HWND owner) {
        // There are at most 10 tries, 10 ms apart, so about 100 ms of waiting in all.
        for (int attempt = 0; attempt < 10 && !open_; ++attempt) {
            open_ = OpenClipboard(owner) != FALSE;
            if (!open_) Sleep(10);
        }
        if (!open_)
            throw QJ_Language::Error(QJ_Language::kErrPathAccess,
                                     "The clipboard is in use by another program");
    }
    // The destructor runs only when the constructor finished, which means the clipboard was
    // opened.
    ~OpenClipboardLock() { CloseClipboard(); }
    OpenClipboardLock(const OpenClipboardLock&) = delete;
    OpenClipboardLock& operator=(const OpenClipboardLock&) = delete;

private:
    bool open_ = false;
};

}  // namespace

void clipboard_Clear(HWND owner) {
    OpenClipboardLock lock(owner);
    EmptyClipboard();
}

void clipboard_SetText(HWND owner, std::string_view text) {
    const std::wstring wide = qj::wide_Of(text);
    // The size counts the terminating NUL: "ab" takes 3 wide characters, or 6 bytes.
    const std::size_t bytes = (wide.size() + 1) * sizeof(wchar_t);
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
    if (!memory)
        throw QJ_Language::Error(kErrOutOfMemory, "Out of memory for the clipboard's text");
    void* target = GlobalLock(memory);
    std::memcpy(target, wide.c_str(), bytes);
    GlobalUnlock(memory);
    // The memory is filled before the clipboard is opened, so the clipboard is held only briefly.
    OpenClipboardLock lock(owner);
    EmptyClipboard();
    // The clipboard owns the memory once it took it.
    if (!SetClipboardData(CF_UNICODETEXT, memory)) {
        GlobalFree(memory);
        throw QJ_Language::Error(QJ_Language::kErrPathAccess, "The clipboard refused the text");
    }
}

std::string clipboard_Text(HWND owner) {
    OpenClipboardLock lock(owner);
    HANDLE data = GetClipboardData(CF_UNICODETEXT);
    if (!data) return {};
    const auto* text = static_cast<const wchar_t*>(GlobalLock(data));
    if (!text) return {};
    // GlobalSize bounds the search for the NUL, so text stored without one is not read past its
    // block.
    const std::size_t limit = GlobalSize(data) / sizeof(wchar_t);
    std::size_t length = 0;
    while (length < limit && text[length]) ++length;
    std::string out = qj::utf8_Of(std::wstring_view(text, length));
    GlobalUnlock(data);
    return out;
}

}  // namespace qj_dialogs
