// Pictures of the native add-in window for a person to look at: every tab,
// the review of held literals, a run's end with its message, a pop-up
// notice, the log window and the file dialog, each written as a BMP file of
// the screen area it covers; then the review of a real project (DATADIR's
// review/Orders, with a module of Cyrillic and Japanese literals added).
//   addin_screens OUTDIR [DATADIR]
// Run under Wine on a virtual display by scripts/addin-screenshots.sh, once
// per resolution.
#include <windows.h>

#include <commctrl.h>

#include <cstdio>
#include <fstream>
#include <string>

#include <QJ_Language/Codepage.h>

#include "../../../addin/EngineTestSupport.h"
#include "environment/FileEnvironment.h"
#include "qj/WideText.h"
#include "win32/AddInWindowWin32.h"
#include "win32/LogWindow.h"
#include "win32/PopUpWindow.h"

namespace {

using namespace engine_test;
using namespace QJ_Language_AddIn::win32;

std::string g_out;

void pump() {
    MSG message;
    for (int round = 0; round < 5; ++round) {
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        Sleep(30);  // lets the X server draw what was painted
    }
}

// The screen inside `area` as a 24-bit BMP file.
void save(const std::string& name, RECT area) {
    const int w = area.right - area.left, h = area.bottom - area.top;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, w, h);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, w, h, screen, area.left, area.top, SRCCOPY);
    BITMAPINFOHEADER header = {};
    header.biSize = sizeof(header);
    header.biWidth = w;
    header.biHeight = h;
    header.biPlanes = 1;
    header.biBitCount = 24;
    const int stride = ((w * 3 + 3) / 4) * 4;
    std::string pixels(static_cast<std::size_t>(stride) * h, '\0');
    GetDIBits(memory, bitmap, 0, h, pixels.data(), reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS);
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    BITMAPFILEHEADER file = {};
    file.bfType = 0x4D42;
    file.bfOffBits = sizeof(file) + sizeof(header);
    file.bfSize = file.bfOffBits + static_cast<DWORD>(pixels.size());
    std::ofstream out(g_out + "\\" + name + ".bmp", std::ios::binary);
    out.write(reinterpret_cast<const char*>(&file), sizeof(file));
    out.write(reinterpret_cast<const char*>(&header), sizeof(header));
    out.write(pixels.data(), static_cast<std::streamsize>(pixels.size()));
    std::printf("%s %dx%d\n", name.c_str(), w, h);
}

RECT around(HWND a, HWND b = nullptr) {
    RECT r;
    GetWindowRect(a, &r);
    if (b && IsWindowVisible(b)) {
        RECT s;
        GetWindowRect(b, &s);
        UnionRect(&r, &r, &s);
    }
    InflateRect(&r, 4, 4);
    return r;
}

// Answers every box by taking its picture first.
class PicturePort final : public Win32Port {
public:
    int boxes = 0;
    std::string prefix;  // before each picture's name
    bool ask_YesNo(std::string_view prompt, std::string_view title, MessageIcon icon) override {
        shoot(
            "question", [&] { return Win32Port::ask_YesNo(prompt, title, icon); }, IDYES);
        return true;
    }
    void show_Message(std::string_view text, std::string_view title, MessageIcon icon) override {
        shoot(
            "message",
            [&] {
                Win32Port::show_Message(text, title, icon);
                return true;
            },
            IDOK);
    }
    bool review_Held(ReviewList& list) override {
        bool went_on = false;
        shoot(
            "review",
            [&] {
                went_on = Win32Port::review_Held(list);
                return true;
            },
            IDOK);
        return went_on;
    }
    std::optional<std::string> show_FileDialog(const FileDialogRequest& request) override {
        std::optional<std::string> chosen;
        shoot(
            "file_dialog",
            [&] {
                chosen = Win32Port::show_FileDialog(request);
                return true;
            },
            IDCANCEL);
        return chosen;
    }

private:
    static inline std::string name_;
    static inline int answer_ = IDOK;
    static void CALLBACK take(HWND, UINT, UINT_PTR timer, DWORD) {
        KillTimer(nullptr, timer);
        HWND box = GetForegroundWindow();
        if (!box) return;
        // The review's last rows, the ones in other scripts than Latin, the
        // first of them taken to show a check mark and the summary following.
        if (HWND rows = GetDlgItem(box, List_Held)) {
            const auto count = SendMessageW(rows, LVM_GETITEMCOUNT, 0, 0);
            SendMessageW(rows, LVM_ENSUREVISIBLE, count - 1, FALSE);
            LVITEMW mark = {};
            mark.stateMask = LVIS_STATEIMAGEMASK;
            mark.state = INDEXTOSTATEIMAGEMASK(2);
            SendMessageW(rows, LVM_SETITEMSTATE, count - 3, reinterpret_cast<LPARAM>(&mark));
            RedrawWindow(box, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        }
        save(name_, around(box));
        PostMessageW(box, WM_COMMAND, MAKEWPARAM(answer_, BN_CLICKED), 0);
    }
    template <typename Show>
    void shoot(const std::string& name, Show show, int answer) {
        name_ = prefix + name + std::to_string(++boxes);
        answer_ = answer;
        // Taken once the box has painted, from inside its own loop.
        SetTimer(nullptr, 0, 700, take);
        show();
    }
};

}  // namespace

// A copy of the Orders project with a module whose held literals are in
// Cyrillic and Japanese (code page 932 has both), its review shown by the
// window's run.
void review_RealProject(const std::string& data, const std::string& config) {
    TempDir tmp;
    const fs::path project = fs::path(tmp.file("Orders"));
    fs::copy(fs::path(data) / "review" / "Orders", project, fs::copy_options::recursive);
    const auto codepage = QJ_Language::Codepage::get("windows-932");
    write_Text((project / "modIntl.bas").string(),
               codepage->encode("Attribute VB_Name = \"modIntl\"\r\n"
                                "Public Function Paid(ByVal Status As String) As Boolean\r\n"
                                "    Paid = (Status = \"Оплачено\") Or (Status = \"支払済み\")\r\n"
                                "    SendKeys \"{F5}\"\r\n"
                                "    MsgBox \"注文を保存しました\"\r\n"
                                "End Function\r\n"));
    {
        std::ofstream vbp(project / "Orders.vbp", std::ios::binary | std::ios::app);
        vbp << "Module=modIntl; modIntl.bas\r\n";
    }
    auto env = FileEnvironment::open((project / "Orders.vbp").string(), codepage);
    auto port = std::make_unique<PicturePort>();
    port->prefix = "orders_";
    AddInWindowWin32 window(config, std::move(port));
    window.set_VBInstance(env.get());
    window.Show();
    SetWindowPos(window.window(), nullptr, 40, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    pump();
    SendMessageW(window.control(cmdProcessProject), BM_CLICK, 0, 0);  // the review, then the run's end
    pump();
}

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: addin_screens OUTDIR [DATADIR]\n");
        return 2;
    }
    g_out = argv[1];
    TempDir tmp;
    write_Text(tmp.file("config.ini"), keyword_Config({"MsgBox"}, {"Debug.Print"}));
    MemoryEnvironment env;
    MemoryProject& project = env.add_Project("Project1", tmp.file("Project1.vbp"));
    // Texts in every script the window must show whole: Cyrillic, Greek,
    // Japanese, Chinese and Korean, in properties, code lines and the logs.
    project.add_Component("frmMain", ComponentType::VBForm)
        .with_Property("Caption", "Главное окно")
        .with_Code({"Private Sub Form_Load()", "    Caption = \"Готово к работе\"",
                    "    MsgBox \"Καλημέρα σας\"", "    lblInfo.Caption = \"設定を保存しました\"", "End Sub"})
        .add_Control("cmdOK")
        .with_Property("Caption", "確定");
    project.add_Component("modTools", ComponentType::StdModule)
        .with_Code({"s = \"文件已保存\"", "t = \"저장되었습니다\"", "Debug.Print \"Ελληνικά\""});
    project.add_Component("clsData", ComponentType::ClassModule);
    project.add_Component("UserControl1", ComponentType::UserControl);

    auto scripted = std::make_unique<PicturePort>();
    PicturePort& port = *scripted;
    AddInWindowWin32 window(tmp.file("config.ini"), std::move(scripted));
    window.set_VBInstance(&env);
    window.Show();
    SetWindowPos(window.window(), nullptr, 40, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    const char* tabs[] = {"tab0_project", "tab1_process", "tab2_exclude", "tab3_options", "tab4_logs"};
    for (int i = 0; i < 5; ++i) {
        window.select_Tab(i);
        pump();
        save(tabs[i], around(window.window()));
    }
    window.select_Tab(0);
    SendMessageW(window.control(cmdProcessProject), BM_CLICK, 0, 0);  // questions and the end's message
    pump();
    save("run_end", around(window.window(), port.popUp().window()));
    port.show_PopUp("Please type the project name!", 10000, kPopUpNotice);
    pump();
    save("popup", around(window.window(), port.popUp().window()));
    window.select_Tab(3);
    SendMessageW(window.control(ButtonPlus_OrphansLan), BM_CLICK, 0, 0);
    pump();
    if (LogWindow* log = port.logWindow()) {
        SetWindowPos(log->window(), HWND_TOP, 80, 120, 0, 0, SWP_NOSIZE);
        pump();
        save("log_window", around(log->window()));
    }
    window.select_Tab(0);
    SendMessageW(window.control(Command_browse), BM_CLICK, 0, 0);  // the file dialog
    pump();
    if (argc == 3) review_RealProject(argv[2], tmp.file("config.ini"));
    return 0;
}
