// An independent check of `qjlang process` on whole projects: process a
// copy, then undo every rewritten line from its marker comment and compare
// with the original; every Translate("N") must name a stored text equal to
// its literal; a second run must change nothing; a simulation must change no
// source byte. Over the bundled example, some golden inputs and a project
// from the benchmark's generator.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "../../bench/GeneratedProject.h"
#include "CliTestSupport.h"
#include "QJ_Language/Codepage.h"
#include "qj/FileIO.h"

namespace {

namespace fs = std::filesystem;

// The data folder's grandparent, from which the bundled examples are reached.
const fs::path kSource = fs::path(QJ_TEST_DATA_DIR).parent_path().parent_path();
const std::string kCall = "MyQJ_Language.Translate(\"";
const std::string kTrailingMarker = " ' QJ_Language-> ";
const std::string kMarkerLine = "'QJ_Language->";
// The exact line the run adds to a project file to reference the library; the .vbp check counts it
// and drops it before comparing.
const std::string kReference =
    "Reference=*\\G{6050F1CF-2F6A-427C-910A-7A8EE5F69102}#1.0#0#QJ_Language.dll#QJ_Language";

// Returns an empty string when the file cannot be read, so a missing file compares as empty rather
// than stopping the test.
std::string slurp(const fs::path& p) {
    auto r = qj::read_File(p.string());
    return r ? r.value() : std::string();
}

// Returns the exit status; the program's output goes to the file `out`.
int qjlang(const std::vector<std::string>& args, const fs::path& out) {
    return cli_test::run(QJLANG_EXE, {.args = args, .out = out.string()});
}

bool is_Source(const fs::path& p) {
    static const std::set<std::string> kinds = {".frm", ".bas", ".cls", ".ctl", ".pag", ".dob", ".dsr"};
    return kinds.count(p.extension().string()) > 0;
}

// Keys are paths relative to `dir` in generic form, so a copy of the project gives equal keys for
// comparing before and after.
std::map<std::string, std::string> files_Of(const fs::path& dir) {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(dir))
        if (e.is_regular_file()) files[fs::relative(e.path(), dir).generic_string()] = slurp(e.path());
    return files;
}

// Splits on CRLF only; a text ending in CRLF yields an empty last line, so joining the lines with
// CRLF rebuilds it. "a\r\nb\r\n" gives {"a", "b", ""}; an empty text gives {""}.
std::vector<std::string> lines_Of(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = text.find("\r\n", start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

std::string trim_Left(const std::string& s) {
    const auto p = s.find_first_not_of(" \t");
    return p == std::string::npos ? std::string() : s.substr(p);
}

std::size_t count_Calls(const std::string& text) {
    std::size_t n = 0;
    // The search goes on from p + 1, so every occurrence is counted, including those on one line.
    for (std::size_t p = text.find(kCall); p != std::string::npos; p = text.find(kCall, p + 1)) ++n;
    return n;
}

// A literal is stored as what the application shows: without its enclosing
// quotes, a doubled quote standing for one.
std::string shown_Text(const std::string& literal) {
    // `literal` includes its quotes and must be at least 2 characters long.
    std::string s = literal.substr(1, literal.size() - 2);
    // Erasing at p and stepping past the quote that remains turns each doubled quote into one:
    // "a""b" becomes a"b.
    for (std::size_t p = 0; (p = s.find("\"\"", p)) != std::string::npos;) s.erase(p++, 1);
    return s;
}

// Takes back the rewrites of one source file (UTF-8 text): a line's trailing
// markers belong to its last calls; calls without one wait for the marker
// lines that follow their statement; `kept` calls were there before the run
// and have none. Each call must name a stored text equal to its literal.
std::string undone(const std::string& text, const std::map<long, std::string>& stored,
                   const std::string& file, std::size_t kept) {
    struct Call {
        std::size_t line, pos;
    };
    // Waiting calls are answered first in, first out, so a statement's calls without trailing
    // markers take the marker lines that follow in call order.
    std::vector<std::string> lines = lines_Of(text);
    std::vector<std::string> out;
    std::deque<Call> waiting;
    // Keys order by line, then position, which the replacement pass below relies on.
    std::map<std::pair<std::size_t, std::size_t>, std::string> literal_of;  // (out line, call pos) -> literal
    for (std::string line : lines) {
        // A marker line is dropped from the output and its text becomes the literal of the oldest
        // call still waiting.
        if (trim_Left(line).rfind(kMarkerLine, 0) == 0) {
            const std::string literal = trim_Left(line).substr(kMarkerLine.size());
            if (waiting.empty()) {
                ADD_FAILURE() << file << ": marker line without a call: " << line;
                continue;
            }
            literal_of[{waiting.front().line, waiting.front().pos}] = literal;
            waiting.pop_front();
            continue;
        }
        std::vector<std::string> trailing;
        std::vector<std::size_t> calls;
        std::size_t call_end = 0;
        for (std::size_t p = line.find(kCall); p != std::string::npos; p = line.find(kCall, p + 1)) {
            calls.push_back(p);
            // call_end ends up after the last call of the line, so the search for a trailing
            // marker starts past every call.
            call_end = line.find("\")", p) + 2;
        }
        if (!calls.empty()) {
            // The marker is sought only after the last call, so marker text inside a literal
            // earlier on the line is not taken.
            const std::size_t m = line.find(kTrailingMarker, call_end);
            if (m != std::string::npos) {
                std::string tail = line.substr(m);
                line.resize(m);
                // Cuts the tail at each marker; each piece is the literal after one marker.
                for (std::size_t q = 0; q < tail.size();) {
                    const std::size_t next = tail.find(kTrailingMarker, q + kTrailingMarker.size());
                    trailing.push_back(tail.substr(
                        q + kTrailingMarker.size(),
                        (next == std::string::npos ? tail.size() : next) - q - kTrailingMarker.size()));
                    q = next == std::string::npos ? tail.size() : next;
                }
            }
        }
        const std::size_t n = out.size();
        if (trailing.size() > calls.size()) ADD_FAILURE() << file << ": more markers than calls: " << line;
        // The markers belong to the last calls: with 3 calls and 2 markers, call 0 waits and calls
        // 1 and 2 take markers 0 and 1.
        const std::size_t first_marked = calls.size() - std::min(calls.size(), trailing.size());
        for (std::size_t i = 0; i < calls.size(); ++i) {
            if (i < first_marked)
                waiting.push_back({n, calls[i]});
            else
                literal_of[{n, calls[i]}] = trailing[i - first_marked];
        }
        out.push_back(line);
    }
    // Calls that were in the file before the run have no marker and stay waiting; only more than
    // `kept` of them is a failure.
    if (waiting.size() > kept)
        for (const Call& c : waiting) ADD_FAILURE() << file << ": a call without a marker: " << out[c.line];
    // Replace from the right so that earlier positions stay valid.
    for (auto it = literal_of.rbegin(); it != literal_of.rend(); ++it) {
        std::string& line = out[it->first.first];
        const std::size_t p = it->first.second;
        const std::size_t end = line.find("\")", p);
        // The index is the text between the opening quote and the closing `")`.
        const long index = std::stol(line.substr(p + kCall.size(), end - p - kCall.size()));
        const auto s = stored.find(index);
        if (s == stored.end())
            ADD_FAILURE() << file << ": Translate(\"" << index << "\") names no stored text";
        else
            EXPECT_EQ(s->second, shown_Text(it->second)) << file << ": the text stored for " << index;
        // The whole call, through its closing `")`, is replaced by the literal taken from its
        // marker.
        line.replace(p, end + 2 - p, it->second);
    }
    std::string joined;
    // Joined with CRLF and no trailing separator, matching the split in lines_Of.
    for (std::size_t i = 0; i < out.size(); ++i) joined += (i ? "\r\n" : "") + out[i];
    return joined;
}

struct CheckCase {
    std::string name;
    fs::path dir;  // the project's folder
    std::string vbp;
    // The code page used to run, dump and decode the case's project.
    std::string codepage;
};

// Lets gtest print a case by its name instead of its bytes.
void PrintTo(const CheckCase& c, std::ostream* os) {
    *os << c.name;
}

class ProcessCheck : public ::testing::TestWithParam<CheckCase> {
protected:
    void SetUp() override {
        // The folder joins process id and case name, so cases never share files.
        root_ =
            fs::temp_directory_path() / ("qj_check_" + std::to_string(::getpid()) + "_" + GetParam().name);
        fs::remove_all(root_);
        fs::create_directories(root_);
    }
    void TearDown() override { fs::remove_all(root_); }

    int process(const fs::path& dir, std::vector<std::string> extra = {}) {
        std::vector<std::string> args = {"process",          (dir / GetParam().vbp).string(), "--yes",
                                         "--config",         (root_ / "config.ini").string(), "--codepage",
                                         GetParam().codepage};
        args.insert(args.end(), extra.begin(), extra.end());
        // The summary goes to the file "out", which output() reads back for failure messages.
        return qjlang(args, root_ / "out");
    }
    std::string output() { return slurp(root_ / "out"); }

    nlohmann::json lan_Of(const fs::path& dir) {
        // The language file is the project's name with .lan, next to the project.
        const fs::path lan = dir / (fs::path(GetParam().vbp).stem().string() + ".lan");
        EXPECT_EQ(qjlang({"dump", "--json", lan.string(), "--codepage", GetParam().codepage}, root_ / "dump"),
                  0);
        // Parsing with exceptions off gives a discarded value for bad output; UpdateDate is
        // removed only from a parsed record.
        auto j = nlohmann::json::parse(slurp(root_ / "dump"), nullptr, false);
        // UpdateDate changes with every save, so it is dropped before records from different runs
        // are compared.
        if (!j.is_discarded()) j.erase("UpdateDate");
        return j;
    }

    fs::path copy_Of(const fs::path& from, const std::string& name) {
        fs::copy(from, root_ / name, fs::copy_options::recursive);
        return root_ / name;
    }

    fs::path root_;
};

TEST_P(ProcessCheck, UndoesToTheOriginalAndRunsAgainWithoutChange) {
    const CheckCase& c = GetParam();
    const auto cp = QJ_Language::Codepage::get(c.codepage);
    const fs::path original = copy_Of(c.dir, "original");
    // The run works on a copy of the copy, so `original` keeps the untouched bytes to compare
    // with.
    const fs::path run = copy_Of(original, "run");
    ASSERT_EQ(process(run), 0) << output();

    // The texts stored for source literals, by index.
    const nlohmann::json lan = lan_Of(run);
    std::map<long, std::string> stored;
    for (const auto& t : lan["Translations"])
        if (t["Object"]["Name"] == "#reserved") stored[t["Object"]["iniID"].get<long>()] = t["value"];

    const auto before = files_Of(original);
    const auto after = files_Of(run);
    long calls = 0;
    for (const auto& [rel, bytes] : before) {
        ASSERT_TRUE(after.count(rel)) << rel << " is gone";
        const std::string now = after.at(rel);
        if (is_Source(rel)) {
            // Both versions are decoded from the project's code page, so undone works on UTF-8
            // text.
            const std::string text = cp->decode(now), old = cp->decode(bytes);
            const std::size_t kept = count_Calls(old);
            // Calls added by the run: all calls now, minus those that were already in the
            // original.
            calls += static_cast<long>(count_Calls(text) - kept);
            EXPECT_EQ(undone(text, stored, rel, kept), old) << rel;
        } else if (fs::path(rel).extension() == ".vbp") {
            // The declarations module is listed and the library referenced
            // once; nothing else changes.
            std::vector<std::string> kept;
            long references = 0;
            for (const std::string& l : lines_Of(now)) {
                if (l == kReference)
                    ++references;
                else if (l.rfind("Module=QJ_Language_shared;", 0) != 0)
                    kept.push_back(l);
            }
            EXPECT_EQ(references, 1) << rel;
            // With the reference and the added module lines removed, the project file must equal
            // the original line for line.
            EXPECT_EQ(kept, lines_Of(bytes)) << rel;
        } else {
            EXPECT_EQ(now, bytes) << rel;
        }
    }
    // Each added call must match one stored literal, and no literal may be stored without a call.
    EXPECT_EQ(static_cast<std::size_t>(calls), stored.size()) << "one call per stored literal";

    // A second run takes nothing new and changes no byte.
    const fs::path again = copy_Of(run, "again");
    ASSERT_EQ(process(again), 0) << output();
    const auto twice = files_Of(again);
    for (const auto& [rel, bytes] : after) {
        // The language file is skipped, since it is saved again on the second run.
        if (fs::path(rel).extension() != ".lan") {
            EXPECT_EQ(twice.at(rel), bytes) << rel << " changed on the second run";
        }
    }
    EXPECT_EQ(twice.size(), after.size());
    // The second run adds no index.
    EXPECT_EQ(lan_Of(again)["indexes"], lan["indexes"]);

    // A simulation changes no source byte and stores no literal.
    const fs::path sim = copy_Of(original, "sim");
    ASSERT_EQ(process(sim, {"--simulation"}), 0) << output();
    auto simulated = files_Of(sim);
    for (const auto& [rel, bytes] : before)
        EXPECT_EQ(simulated.at(rel), bytes) << rel << " changed in simulation";
    // Only the language file is new, with the side file of its control
    // rooms where the project's forms have controls.
    std::vector<std::string> added;
    for (const auto& [rel, bytes] : simulated)
        if (!before.count(rel)) added.push_back(rel);
    std::sort(added.begin(), added.end());
    const std::string lan_file = fs::path(GetParam().vbp).stem().string() + ".lan";
    // Sorted, the .lan file comes before its .fit side file.
    if (added.size() == 2) EXPECT_EQ(added[1], lan_file + ".fit");
    // One or two new files: the language file, and the side file only when there is one.
    EXPECT_TRUE(!added.empty() && added.size() <= 2 && added[0] == lan_file) << added.size();
    const auto simulated_lan = lan_Of(sim);  // kept alive: the loop walks a member of it
    // A simulation stores no literal, so no #reserved entry appears.
    for (const auto& e : simulated_lan["indexes"]) EXPECT_NE(e["Name"], "#reserved");
}

std::vector<CheckCase> check_Cases() {
    const fs::path data = fs::path(QJ_TEST_DATA_DIR) / "process";
    // The generated project is built once for the process, even if check_Cases is called again.
    static const fs::path generated = [] {
        const fs::path dir = fs::temp_directory_path() / ("qj_check_generated_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        // A generated project of 12 forms.
        qj_bench::write_GeneratedProject(dir, 12);
        return dir;
    }();
    return {
        {"example", kSource / "examples" / "Invoice", "Invoice.vbp", "windows-1252"},
        {"generated", generated, "Generated.vbp", "windows-1252"},
        {"literals", data / "source_literals" / "input", "Texts.vbp", "windows-1252"},
        {"continuation", data / "continuation" / "input", "Show.vbp", "windows-1252"},
        {"cyrillic", data / "cyrillic" / "input", "Schet.vbp", "windows-1251"},
        // Shift-JIS: trail bytes 0x5C inside a caption, a literal and a continued line.
        {"japanese", data / "japanese" / "input", "Settei.vbp", "932"},
    };
}

INSTANTIATE_TEST_SUITE_P(Projects, ProcessCheck, ::testing::ValuesIn(check_Cases()),
                         [](const auto& info) { return info.param.name; });

// Two runs at once on different forms of one project and one language file:
// each numbers its texts after the other's, so every call still names its
// own literal.
TEST(ProcessRace, RunsOnDifferentComponentsAtOnceKeepEveryTextUnderItsOwnIndex) {
    const fs::path root = fs::temp_directory_path() / ("qj_check_race_" + std::to_string(::getpid()));
    fs::remove_all(root);
    // 48 forms split evenly between two runs.
    constexpr int kForms = 48;
    const fs::path original = root / "original", run = root / "run";
    qj_bench::write_GeneratedProject(original, kForms);
    fs::copy(original, run, fs::copy_options::recursive);
    auto process = [&](int first) {
        cli_test::Launch launch{.args = {"process", (run / "Generated.vbp").string(), "--yes", "--config",
                                         (root / "config.ini").string()},
                                .out = (root / ("out" + std::to_string(first))).string()};
        // Each run takes every other form: first 0 takes forms 0, 2, up to 46, first 1 takes 1 up
        // to 47.
        for (int f = first; f < kForms; f += 2) {
            launch.args.push_back("--component");
            launch.args.push_back("frmForm" + std::to_string(f));
        }
        return cli_test::start(QJLANG_EXE, launch);
    };
    // Both runs are started before either is waited on, so they overlap on the project and the
    // language file.
    cli_test::Started a = process(0), b = process(1);
    const int status_a = cli_test::wait_For(a), status_b = cli_test::wait_For(b);
    ASSERT_TRUE(status_a == 0 && status_b == 0) << slurp(root / "out0") << slurp(root / "out1");

    ASSERT_EQ(qjlang({"dump", "--json", (run / "Generated.lan").string()}, root / "dump"), 0);
    const nlohmann::json lan = nlohmann::json::parse(slurp(root / "dump"));
    std::map<long, std::string> stored;
    for (const auto& t : lan["Translations"])
        if (t["Object"]["Name"] == "#reserved") stored[t["Object"]["iniID"].get<long>()] = t["value"];
    const auto cp = QJ_Language::Codepage::get("windows-1252");
    long calls = 0;
    for (const auto& [rel, bytes] : files_Of(original)) {
        if (!is_Source(rel)) continue;
        const std::string text = cp->decode(slurp(run / rel)), old = cp->decode(bytes);
        calls += static_cast<long>(count_Calls(text));
        // kept is 0: the generated project has no calls before the run, so every call must have a
        // marker.
        EXPECT_EQ(undone(text, stored, rel, 0), old) << rel;
    }
    EXPECT_GT(calls, 0);
    // Equal counts show that neither run's texts were lost or stored twice under the other's
    // numbers.
    EXPECT_EQ(static_cast<std::size_t>(calls), stored.size()) << "one call per stored literal";
    fs::remove_all(root);
}

}  // namespace
