// Babelbox.exe's window opening a large file, against the library's load of
// the same file in the same process (run under Wine, 32-bit):
//   babelbox_open_figures [FILE.lan] [runs]
//   babelbox_open_figures --write FILE.lan    writes the benchmark file only
// Without a file, it writes the benchmark file (100,000 texts x 10
// languages, bench/GeneratedDatabase.h) to the temporary folder first.
// Prints the median seconds of: the library's load with validation (what
// the window's open asks of it), the window's open up to the first painted
// row of the grid, their ratio; and the memory the open took at its peak
// against what the library holds of the file once loaded.
#include <windows.h>

#include <commctrl.h>
#include <psapi.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "../GeneratedDatabase.h"
#include "EditorFrame.h"
#include "QJ_Language/Admin.h"
#include "QJ_Language/LanguageFile.h"
#include "Wide.h"

namespace {

using Clock = std::chrono::steady_clock;

class SilentPort final : public Babelbox::UserPort {
public:
    bool ask_YesNo(std::string_view, std::string_view, Babelbox::Icon) override { return false; }
    void show_Message(std::string_view text, std::string_view, Babelbox::Icon) override {
        std::fprintf(stderr, "message: %.*s\n", static_cast<int>(text.size()), text.data());
    }
    std::string ask_Input(std::string_view, std::string_view, std::string_view) override { return {}; }
    void show_Status(std::string_view) override {}
    void set_Busy(bool) override {}
};

std::size_t private_Bytes() {
    PROCESS_MEMORY_COUNTERS_EX counters{};
    counters.cb = sizeof(counters);
    GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters),
                         sizeof(counters));
    // Wine keeps the pagefile counter (private bytes), not PrivateUsage.
    return counters.PagefileUsage;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Seconds from the open to the first painted row of the grid; `most`
// (when given) receives the most private bytes seen: at the first paint,
// and once the lookups built right after it are there (Wine does not keep
// the peak counter, so the open's peak is sampled at those two points).
double window_Open(const std::string& path, std::size_t* most = nullptr) {
    SilentPort port;
    qj_dialogs::MemorySettingsStore settings;
    Babelbox::win::EditorFrame::Options options;
    options.prompts = &port;
    options.settings = &settings;
    options.program_dir = std::filesystem::temp_directory_path().string();
    Babelbox::win::EditorFrame frame(std::move(options));
    if (!frame.create(SW_SHOWNOACTIVATE)) return -1;
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    bool painted = false;
    frame.on_First_Paint = [&] {
        painted = true;
        if (most) *most = std::max(*most, private_Bytes());
    };
    const auto start = Clock::now();
    frame.open_Chosen(path);
    while (!painted && GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (most) {
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
        frame.document().build_Lookups();
        *most = std::max(*most, private_Bytes());
    }
    return painted ? seconds : -1;
}

double library_Load(const std::string& path) {
    QJ_Language::Admin admin;
    const auto start = Clock::now();
    const QJ_Language::ConfigurationFile db = admin.get_ConfigurationFile(path, QJ_Language::True);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    return db.Translations.empty() ? -1 : seconds;
}

}  // namespace

int main(int argc, char** argv) {
    // --write FILE: only writes the benchmark file (for the screenshots).
    if (argc > 2 && std::string(argv[1]) == "--write") {
        auto db = qj_bench::make_GeneratedDatabase(100000, 10);
        db.LanguageFileName = argv[2];
        const auto written = QJ_Language::write_LanguageFile(argv[2], db);
        return written ? 0 : 1;
    }
    std::string path = argc > 1 ? argv[1] : std::string();
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    if (path.empty()) {
        path = (std::filesystem::temp_directory_path() / "babelbox_open_100000x10.lan").string();
        if (!std::filesystem::exists(path)) {
            auto db = qj_bench::make_GeneratedDatabase(100000, 10);
            db.LanguageFileName = path;
            if (auto written = QJ_Language::write_LanguageFile(path, db); !written) {
                std::fprintf(stderr, "%s\n", written.error().describe().c_str());
                return 1;
            }
        }
    }
    INITCOMMONCONTROLSEX controls{};
    controls.dwSize = sizeof(controls);
    controls.dwICC = ICC_WIN95_CLASSES;
    InitCommonControlsEx(&controls);

    // Memory first, while the peak is still the open's own.
    const std::size_t before = private_Bytes();
    std::size_t most = before;
    const double first = window_Open(path, &most);
    const std::size_t open_peak = most - before;
    std::size_t held = 0;
    {
        const std::size_t base = private_Bytes();
        auto db = QJ_Language::read_LanguageFile(path);
        held = private_Bytes() - base;
        if (!db) return 1;
    }
    if (first < 0) {
        std::fprintf(stderr, "the window never painted the file\n");
        return 1;
    }
    std::vector<double> load, open;
    for (int i = 0; i < runs; ++i) {
        load.push_back(library_Load(path));
        open.push_back(window_Open(path));
    }
    const double l = median(load), o = median(open);
    std::printf("file: %s (%.1f MB)\n", path.c_str(), std::filesystem::file_size(path) / 1e6);
    std::printf("library load (validated), median of %d: %.3f s\n", runs, l);
    std::printf("window open to first painted row, median of %d: %.3f s\n", runs, o);
    std::printf("ratio open / load: %.2f (target <= 1.5)\n", o / l);
    std::printf("memory held by the library once loaded: %.1f MB\n", held / 1e6);
    std::printf("peak memory of the window's open: %.1f MB = %.2f x held (target <= 3)\n", open_peak / 1e6,
                static_cast<double>(open_peak) / static_cast<double>(held));
    return 0;
}
