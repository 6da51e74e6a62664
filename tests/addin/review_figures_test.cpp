// How well the hold rules tell texts for a person from the rest, on real
// projects whose literals are labelled by hand: of the literals the default
// keyword lists take, those that are no text for a person must be held (at
// least 90%), those that are must not be (at most 3%). The labels
// (tests/data/review/labels/*.tsv: file, line, literal, person yes/no) must
// name exactly the literals the default lists take, so they stay complete
// when a project or a rule changes.
#include <gtest/gtest.h>

#include <QJ_Language/Codepage.h>

#include <filesystem>
#include <fstream>
#include <iomanip>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "engine/Statement.h"
#include "engine/keywords/DefaultKeywords.h"
#include "engine/keywords/KeywordMatcher.h"
#include "engine/literals/LiteralRules.h"
#include "engine/review/ComparedNames.h"
#include "engine/review/HeldScan.h"
#include "environment/FileEnvironment.h"

using namespace QJ_Language_AddIn;

namespace {

namespace fs = std::filesystem;

std::vector<KeywordEntry> lowered(const std::vector<std::string>& words) {
    std::vector<KeywordEntry> out;
    for (const std::string& w : words)
        out.push_back({QJ_Language::lower_Case(QJ_Language::trim_Blanks(w)), true});
    return out;
}

using Key = std::tuple<std::string, long, std::string>;  // file, line, literal

struct Taken {
    bool held = false;
    std::string reason;
};

// Every literal of the project that the default lists let through, held or not.
std::map<Key, Taken> taken_ByDefaultLists(const fs::path& vbp) {
    KeywordMatcher matcher(lowered(default_KeywordsInstr()), lowered(default_KeywordsSeparated()));
    auto env = FileEnvironment::open(vbp.string());
    std::map<Key, Taken> out;
    VBProject& project = *env->ActiveVBProject();
    for (VBComponent& component : project.VBComponents()) {
        const std::string file = held_FileLabel(component, project.FileName());
        CodeModule* code = nullptr;
        try {
            code = &component.CodeModule();
        } catch (const std::exception&) {
            continue;  // a resource file: no code
        }
        CodeModule& module = *code;
        Statement statement;
        LiteralClassifier classifier(matcher);
        ComparedNames compared;
        compared.learn_Module(module);
        classifier.use_Compared(&compared);
        std::vector<LiteralVerdict> verdicts;
        bool inEnum = false;
        for (long n = 1; n <= module.CountOfLines(); ++n) {
            if (!statement.contains(n)) {
                statement.read(module, n, inEnum);
                classifier.begin(statement);
            }
            classifier.classify(n, verdicts);
            for (const LiteralVerdict& v : verdicts)
                if (v.rule == LiteralRule::Rewrite || v.rule == LiteralRule::Held)
                    out[{file, n, std::string(v.literal)}] = {v.rule == LiteralRule::Held, v.detail};
        }
    }
    return out;
}

std::map<Key, bool> read_Labels(const fs::path& tsv) {
    std::map<Key, bool> labels;
    std::ifstream in(tsv);
    std::string line;
    std::getline(in, line);  // header
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        std::vector<std::string> f;
        std::stringstream row(line);
        for (std::string field; std::getline(row, field, '\t');) f.push_back(field);
        if (f.size() != 4 || (f[3] != "yes" && f[3] != "no")) {
            ADD_FAILURE() << tsv << ": not file, line, literal, yes/no: " << line;
            continue;
        }
        labels[{f[0], std::stol(f[1]), f[2]}] = f[3] == "yes";
    }
    return labels;
}

}  // namespace

TEST(ReviewFigures, HeldLiteralsOfLabelledProjectsMeetTheirGoals) {
    const fs::path data = QJ_TEST_DATA_DIR;
    const struct {
        const char* name;
        fs::path vbp;
        double held_floor;          // the least share of non-texts held it must keep
        double text_ceiling = 3.0;  // the most share of texts held it may reach
    } projects[] = {
        {"Invoice", data / ".." / ".." / "examples" / "Invoice" / "Invoice.vbp", 90.0},
        {"Orders", data / "review" / "Orders" / "Orders.vbp", 90.0},
        {"demo", data / "vb6" / "projects" / "demo" / "App" / "Demo.vbp", 90.0},
        // Written to widen the rules (settings files, the Windows API, ADO
        // field lists, printing), so a training project, not a blind one.
        {"Rental", data / "review" / "Rental" / "Rental.vbp", 90.0},
        // Written and labelled after the rules were settled (80.0% then, 86.7%
        // after one general rule). Its two misses (a field name beside code
        // names in an Array, a mode word) were seen before the rules were
        // widened again, so it is no longer held out: kept to what it reaches.
        {"Stock", data / "review" / "Stock" / "Stock.vbp", 100.0},
        // Written and labelled blind (each label decided from the code
        // alone, without the rules or what they hold). Held out from the
        // first widening of the rules, which reached Clinic 95.5% / 0% and
        // Loans 81.2% / 3.8% (its overdue letter's lines, written with Print #,
        // held). Loans' misses (fields of recordsets declared as such, log
        // entries, Print # data lines against a letter's sentences) were then
        // seen and ruled on in general, so neither is held out any more.
        {"Clinic", data / "review" / "Clinic" / "Clinic.vbp", 97.0},
        {"Loans", data / "review" / "Loans" / "Loans.vbp", 100.0},
    };
    for (const auto& p : projects) {
        SCOPED_TRACE(p.name);
        const std::map<Key, Taken> taken = taken_ByDefaultLists(p.vbp);
        const std::map<Key, bool> labels =
            read_Labels(data / "review" / "labels" / (std::string(p.name) + ".tsv"));
        std::string missing, misses;
        long person = 0, personHeld = 0, other = 0, otherHeld = 0;
        for (const auto& [key, t] : taken) {
            const auto label = labels.find(key);
            if (label == labels.end()) {
                missing += std::get<0>(key) + '\t' + std::to_string(std::get<1>(key)) + '\t' +
                           std::get<2>(key) + "\t?\t(" + (t.held ? t.reason : "taken") + ")\n";
                continue;
            }
            (label->second ? person : other) += 1;
            if (t.held) (label->second ? personHeld : otherHeld) += 1;
            if (t.held == label->second)
                misses += "  " + std::string(t.held ? "held a text: " : "took a non-text: ") +
                          std::get<0>(key) + ':' + std::to_string(std::get<1>(key)) + ' ' + std::get<2>(key) +
                          (t.held ? " (" + t.reason + ")" : "") + '\n';
        }
        EXPECT_TRUE(missing.empty()) << "literals the default lists take with no label:\n" << missing;
        for (const auto& [key, isPerson] : labels)
            EXPECT_TRUE(taken.count(key)) << "a label for no literal the lists take: " << std::get<0>(key)
                                          << ':' << std::get<1>(key) << ' ' << std::get<2>(key);
        const double otherShare = other ? 100.0 * otherHeld / other : 100.0;
        const double personShare = person ? 100.0 * personHeld / person : 0.0;
        std::cout << std::fixed << std::setprecision(1) << p.name << ": not for a person " << otherHeld << '/'
                  << other << " held (" << otherShare << "%), for a person " << personHeld << '/' << person
                  << " held (" << personShare << "%)\n"
                  << misses;
        EXPECT_GE(otherShare, p.held_floor);
        EXPECT_LE(personShare, p.text_ceiling);
    }
}
