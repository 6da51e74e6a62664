/*
 * Finds the literals of a component's code that the hold rules keep, without changing it, leaving
 * out those the person has already decided. scan_Held learns the whole module into ComparedNames
 * before classifying, then reads it statement by statement and classifies each line.
 * held_FileLabel gives the file name that decisions are matched by.
 */
#include "engine/review/HeldScan.h"

#include <filesystem>

#include "engine/SkipErrors.h"
#include "engine/Statement.h"
#include "engine/literals/LiteralRules.h"
#include "engine/review/ComparedNames.h"
#include "engine/review/ReviewDecisions.h"
#include "environment/Model.h"
#include "qj/PathText.h"

namespace QJ_Language_AddIn {

std::string held_FileLabel(VBComponent& component, const std::string& projectFile) {
    std::string file;
    skip_Errors([&] { file = component.FileNames(1); });
    if (!file.empty()) {
        std::error_code ec;
        const std::filesystem::path folder = qj::path_Of(projectFile).parent_path();
        std::filesystem::path relative = std::filesystem::relative(qj::path_Of(file), folder, ec);
        // When no relative path can be made, the bare file name stands in.
        if (ec || relative.empty()) relative = qj::path_Of(file).filename();
        return qj::generic_Text(relative);
    }
    std::string name;
    skip_Errors([&] { name = component.Name(); });
    return name;
}

void scan_Held(VBComponent& component, const std::string& file, KeywordMatcher& matcher,
               const ReviewDecisions& decided, std::vector<HeldLiteral>& out) {
    CodeModule* module = nullptr;
    if (!skip_Errors([&] { module = &component.CodeModule(); })) return;
    long count = 0;
    if (!skip_Errors([&] { count = module->CountOfLines(); })) return;
    Statement statement;
    LiteralClassifier classifier(matcher);
    ComparedNames compared;
    // The whole module is learnt first, since a comparison further down can decide a literal above
    // it.
    compared.learn_Module(*module);
    classifier.use_Compared(&compared);
    std::vector<LiteralVerdict> verdicts;
    bool inEnum = false;
    for (long n = 1; n <= count; ++n) {
        // A statement is read only at a line it does not already hold, so continued lines are read
        // once.
        if (!statement.contains(n)) {
            if (!skip_Errors([&] { statement.read(*module, n, inEnum); })) continue;
            classifier.begin(statement);
        }
        classifier.classify(n, verdicts);
        for (const LiteralVerdict& v : verdicts) {
            if (v.rule != LiteralRule::Held) continue;
            // The line number is not part of the match, so a decided literal stays out after it
            // moves.
            if (decided.decision(file, v.literal, v.detail) != Decision::Undecided) continue;
            out.push_back({file, n, std::string(v.literal), v.detail, Decision::Undecided});
        }
    }
}

}  // namespace QJ_Language_AddIn
