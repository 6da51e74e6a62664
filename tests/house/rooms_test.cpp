// The rooms of the source tree and the floors they stand on, checked over
// every source file: an include reaches only its own room or a room on a
// lower floor; a private room (an implementation behind its target's public
// headers) only from its own part of the tree and from the white-box
// programs (tests, benchmarks, fuzzers); a room without Qt never includes a
// Qt header; and no files include each other in a loop. A source file that no
// room holds is reported too, so that the table stays the one picture of the
// house: a new folder takes its floor here.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Room {
    std::string_view folder;  // from the source root; the longest folder that holds a file is its room
    int floor;
    // Private rooms: who else may include them (a folder prefix); white-box
    // programs always may.
    std::string_view private_to;
    bool qt_free;
};

// Lowest floor first. Rooms on one floor never include each other.
constexpr Room kRooms[] = {
    {"common/include", 1, "", true},
    {"common/src", 1, "common/", true},
    {"library/include", 2, "", true},
    {"library/src", 2, "library/", true},
    {"library/com", 3, "library/com/", true},  // the Windows COM server over the library
    {"library/com/kit", 3, "", true},          // what every in-process server of the project shares
    {"library_qt", 3, "", false},
    {"dialogs/port", 3, "", true},      // the person port and settings store, without Qt
    {"dialogs/text", 2, "", false},     // UTF-8 and QString, below every Qt room
    {"dialogs/include", 4, "", false},  // their Qt side
    {"dialogs/src", 4, "dialogs/", false},
    {"dialogs/win32/include", 4, "", true},  // the native Windows side
    {"dialogs/win32/src", 4, "dialogs/", true},
    {"exchange/include", 3, "", true},
    {"review/include", 3, "", true},
    {"detection/include", 3, "", true},
    {"detection/src", 3, "detection/", true},
    {"review/src", 3, "review/", true},
    {"exchange/src", 3, "exchange/", true},
    {"addin/environment", 4, "", true},
    {"addin/environment/vb6", 4, "addin/environment/", true},
    {"addin/environment/ide", 4, "addin/environment/", true},  // the IDE late bound (Windows)
    {"editor/document", 4, "", true},
    {"addin/hostapi", 5, "", true},
    {"addin/engine", 6, "", true},
    {"host/model", 6, "", false},
    {"addin/qt", 7, "", false},
    {"addin/win32", 7, "", true},  // the add-in's native windows
    {"editor/window", 7, "", false},
    {"editor/win32", 7, "", true},  // the editor's Windows window
    {"host/window", 7, "", false},
    {"addin/plugin", 8, "", false},
    {"addin/com", 8, "", true},  // the add-in DLL the IDE loads on Windows
    {"cli", 8, "", true},
    {"tests", 9, "", false},
    {"bench", 9, "", false},
    {"fuzz", 9, "", false},
};

// Where a written include is looked for, after the including file's own folder.
constexpr std::string_view kIncludeRoots[] = {
    "common/include",
    "common/src",
    "library/include",
    "library/src",
    "library/com/server",
    "library/com/kit",
    "library_qt/include",
    "dialogs/port",
    "dialogs/text",
    "dialogs/include",
    "dialogs/src",
    "dialogs/win32/include",
    "exchange/include",
    "exchange/src",
    "review/include",
    "detection/include",
    "detection/src",
    "addin",
    "addin/hostapi",
    "editor",
    "host",
    "cli",
    "bench",
    "tests",
};

constexpr bool is_WhiteBox(int floor) {
    return floor == 9;
}

const fs::path& source_Root() {
    static const fs::path root = fs::path(QJ_TEST_DATA_DIR).parent_path().parent_path();  // tests/data
    return root;
}

const Room* room_Of(std::string_view file) {
    const Room* best = nullptr;
    for (const Room& room : kRooms) {
        const std::string prefix = std::string(room.folder) + "/";
        if (file.starts_with(prefix) && (!best || room.folder.size() > best->folder.size())) best = &room;
    }
    return best;
}

struct Include {
    std::string written;
    bool angled;
};

std::vector<Include> includes_Of(const fs::path& file) {
    std::vector<Include> out;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        const std::size_t hash = line.find_first_not_of(" \t");
        if (hash == std::string::npos || line[hash] != '#') continue;
        const std::size_t word = line.find_first_not_of(" \t", hash + 1);
        if (word == std::string::npos || line.compare(word, 7, "include") != 0) continue;
        const std::size_t open = line.find_first_of("\"<", word + 7);
        if (open == std::string::npos) continue;
        const char close = line[open] == '"' ? '"' : '>';
        const std::size_t end = line.find(close, open + 1);
        if (end == std::string::npos) continue;
        out.push_back({line.substr(open + 1, end - open - 1), close == '>'});
    }
    return out;
}

bool is_QtHeader(std::string_view written) {
    return written.size() > 1 && written[0] == 'Q' && !written.starts_with("QJ_") &&
           (written[1] == 't' || (written[1] >= 'A' && written[1] <= 'Z'));
}

// The file (from the source root) an include names; empty for a system or generated header.
std::string resolve_Include(const std::string& from, const Include& inc) {
    const fs::path& root = source_Root();
    if (!inc.angled) {
        const fs::path beside = fs::path(from).parent_path() / inc.written;
        if (fs::is_regular_file(root / beside)) return beside.lexically_normal().generic_string();
    }
    for (std::string_view dir : kIncludeRoots) {
        const fs::path candidate = fs::path(dir) / inc.written;
        if (fs::is_regular_file(root / candidate)) return candidate.lexically_normal().generic_string();
    }
    return {};
}

// A private room implements the public room of its part on its floor (library/src behind library/include).
bool implements(const Room& from, const Room& to) {
    return !from.private_to.empty() && from.floor == to.floor &&
           from.private_to.starts_with(to.folder.substr(0, to.folder.find('/')));
}

struct House {
    std::vector<std::string> files;
    std::map<std::string, std::vector<std::string>> arrows;  // file -> files it includes
    std::vector<std::string> faults;
};

House read_House() {
    House house;
    const fs::path& root = source_Root();
    for (const auto& top : fs::directory_iterator(root)) {
        const std::string name = top.path().filename().string();
        if (!top.is_directory() || name.starts_with(".") || name.starts_with("build")) continue;
        for (const auto& entry : fs::recursive_directory_iterator(top.path())) {
            if (!entry.is_regular_file()) continue;
            const std::string ext = entry.path().extension().string();
            if (ext != ".cpp" && ext != ".h" && ext != ".c") continue;
            house.files.push_back(fs::relative(entry.path(), root).generic_string());
        }
    }
    std::sort(house.files.begin(), house.files.end());
    return house;
}

void check_Arrows(House& house) {
    for (const std::string& file : house.files) {
        const Room* from = room_Of(file);
        if (!from) {
            house.faults.push_back(file + ": in no room of the table");
            continue;
        }
        for (const Include& inc : includes_Of(source_Root() / file)) {
            if (inc.angled && is_QtHeader(inc.written)) {
                if (from->qt_free) house.faults.push_back(file + ": includes Qt's <" + inc.written + ">");
                continue;
            }
            const std::string target = resolve_Include(file, inc);
            if (target.empty()) continue;
            house.arrows[file].push_back(target);
            const Room* to = room_Of(target);
            if (!to || to == from) continue;
            if (!to->private_to.empty() && !is_WhiteBox(from->floor) && !file.starts_with(to->private_to))
                house.faults.push_back(file + ": reaches into the private " + std::string(to->folder) + " (" +
                                       target + ")");
            else if (to->floor >= from->floor && !is_WhiteBox(from->floor) && to->private_to.empty() &&
                     !implements(*from, *to))
                house.faults.push_back(file + " (floor " + std::to_string(from->floor) + "): includes " +
                                       target + " (floor " + std::to_string(to->floor) + ")");
        }
    }
}

// Depth-first search for an include loop; each is reported once, as its path.
void check_Loops(House& house) {
    enum class Mark { New, Open, Done };
    std::map<std::string, Mark> mark;
    std::vector<std::string> path;
    auto visit = [&](auto&& self, const std::string& file) -> void {
        mark[file] = Mark::Open;
        path.push_back(file);
        for (const std::string& next : house.arrows[file]) {
            if (mark[next] == Mark::Open) {
                std::string loop;
                for (auto it = std::find(path.begin(), path.end(), next); it != path.end(); ++it)
                    loop += *it + " -> ";
                house.faults.push_back("include loop: " + loop + next);
            } else if (mark[next] == Mark::New) {
                self(self, next);
            }
        }
        path.pop_back();
        mark[file] = Mark::Done;
    };
    for (const std::string& file : house.files)
        if (mark[file] == Mark::New) visit(visit, file);
}

TEST(House, EveryArrowPointsDownAndNoRoomIsEnteredFromOutside) {
    if (!fs::is_directory(source_Root() / "library/include"))
        GTEST_SKIP() << "no source tree at " << source_Root();
    House house = read_House();
    ASSERT_GT(house.files.size(), 100u);
    check_Arrows(house);
    check_Loops(house);
    std::string all;
    for (const std::string& fault : house.faults) all += fault + "\n";
    EXPECT_TRUE(house.faults.empty()) << all;
}

}  // namespace
