/*
 * Judges each string literal of a statement's lines against a chain of rules, and the first rule
 * that fires decides the verdict. begin() resets the per-statement caches and keeps the stack of
 * Select Case subjects, so statements must be begun in module order. classify() then walks the
 * quotes of one physical line. The library, Instr and Separated filters each work out a line's
 * answer once, when first asked, through LineFilter, so a literal can be kept because of its own
 * line or another line of its statement. Literals that no list rule keeps go on to the hold rules,
 * which see where the literal stands, the enclosing Select Case and what ComparedNames knows.
 */
#include "engine/literals/LiteralRules.h"

#include <QJ_Language/Codepage.h>

#include <cstdint>

#include "engine/StringLiteral.h"
#include "engine/TranslatableText.h"
#include "engine/keywords/KeywordMatcher.h"
#include "engine/review/ComparedNames.h"
#include "engine/review/HoldRules.h"
#include "qj/Ascii.h"

namespace QJ_Language_AddIn {

namespace {

// A line's state in a LineFilter: not yet computed, fires, or quiet.
enum : char { kUnknown, kFires, kQuiet };
// Values of LineFilter::first. kUnasked means the other lines have not been searched yet, and
// kNone means the search found none. Both sit above any real line index.
constexpr std::size_t kNone = SIZE_MAX, kUnasked = SIZE_MAX - 1;

}  // namespace

std::string_view ignored_Because(LiteralRule rule) {
    switch (rule) {
        case LiteralRule::NoAlphaChar:
            return " ignored because doesn't contain any alphachar";
        case LiteralRule::LibraryCall:
            return " ignored because contains QJ_Declarations";
        case LiteralRule::NoLetter:
            return " ignored because doesn't contain any chars";
        case LiteralRule::NeedsConstant:
            return " ignored because VB requires a constant here";
        case LiteralRule::TooShort:
            return " ignored because too short";
        default:
            return {};
    }
}

// Sets every line back to unknown and marks the other-line search as pending; begin() calls it
// once per statement.
void LiteralClassifier::LineFilter::reset(std::size_t lines) {
    state.assign(lines, kUnknown);
    answer.assign(lines, std::string());
    first = kUnasked;
}

template <typename F>
bool LiteralClassifier::LineFilter::fires(std::size_t i, F& compute) {
    // compute runs at most once per line; the keyword lambdas write answer[i] only when they fire.
    if (state[i] == kUnknown) state[i] = compute(i, answer[i]) ? kFires : kQuiet;
    return state[i] == kFires;
}

// The answer of the line that fires for a literal on line `own`; nullptr
// when none does. compute(i, answer) tells whether line i fires.
template <typename F>
const std::string* LiteralClassifier::LineFilter::firing(std::size_t own, F&& compute) {
    // The own line is tried first, so a keyword on the literal's own line is the one named in the
    // verdict.
    if (fires(own, compute)) return &answer[own];
    if (first == kUnasked) {
        // `own` does not fire: the first line that does is the same for every line.
        first = kNone;
        // The search skips `own` and stops at the first line that fires, so later lines stay
        // unknown until a later call needs them.
        for (std::size_t i = 0; i < state.size(); ++i)
            if (i != own && fires(i, compute)) {
                first = i;
                break;
            }
    }
    return first == kNone ? nullptr : &answer[first];
}

void LiteralClassifier::begin(const Statement& statement) {
    statement_ = &statement;
    // Each filter gets one slot per physical line of the new statement; lowered_ is sized later,
    // in lowered().
    for (LineFilter* filter : {&library_, &instr_, &separated_}) filter->reset(statement.size());
    lowered_.clear();
    places_found_ = false;
    // A Select Case pushes what select_Subject returns; an End Select pops the innermost one, and
    // it is skipped when the stack is already empty.
    if (std::optional<std::string> subject = select_Subject(statement.text()))
        selects_.push_back(std::move(*subject));
    else if (ends_Select(statement.text()) && !selects_.empty())
        selects_.pop_back();
}

const std::string& LiteralClassifier::lowered(std::size_t k) {
    // begin() empties lowered_, so the first call for a statement sizes it to one slot per line.
    if (lowered_.size() != statement_->size()) lowered_.assign(statement_->size(), std::nullopt);
    if (!lowered_[k]) lowered_[k] = QJ_Language::lower_Case(statement_->line_At(k));
    return *lowered_[k];
}

void LiteralClassifier::classify(long number, std::vector<LiteralVerdict>& verdicts) {
    verdicts.clear();
    const Statement& statement = *statement_;
    const std::string& line = statement.line(number);
    // The line's index within the statement: with first() at 10 and number 12, own is 2.
    const std::size_t own = static_cast<std::size_t>(number - statement.first());
    const std::size_t first = line.find_first_not_of(' ');
    // A line whose first non-blank character is an apostrophe is a comment and yields no verdicts.
    if (first != std::string::npos && line[first] == '\'') return;

    const auto is_Library = [&](std::size_t k, std::string&) { return is_LibraryCall(statement.line_At(k)); };
    const auto instr_Keyword = [&](std::size_t k, std::string& keyword) {
        const std::string* found = matcher_.instr(lowered(k));
        if (found) keyword = *found;
        return found != nullptr;
    };
    const auto separated_Keyword = [&](std::size_t k, std::string& keyword) {
        const std::string* found = matcher_.separated(lowered(k));
        if (found) keyword = *found;
        return found != nullptr;
    };

    // start marks an opening quote and i searches for the closing one. With x = "a""b", the
    // doubled quote is skipped, so the literal is the whole "a""b".
    std::size_t start = line.find('"');
    std::size_t i = start;
    while (start != std::string::npos) {
        i = line.find('"', i + 1);
        if (i == std::string::npos) break;
        if (i + 1 < line.size() && line[i + 1] == '"') {
            ++i;
            continue;
        }
        // A new verdict is Rewrite until one of the branches below sets another rule.
        LiteralVerdict& verdict = verdicts.emplace_back();
        verdict.at = start;
        verdict.literal = std::string_view(line).substr(start, i - start + 1);
        const std::string_view literal = verdict.literal;
        const std::string* keyword = nullptr;
        // The branches run in the order of LiteralRule, so moving one changes which reason a
        // literal is logged with.
        if (is_WithoutAlphaChar(literal)) {
            verdict.rule = LiteralRule::NoAlphaChar;
        } else if (library_.firing(own, is_Library)) {
            verdict.rule = LiteralRule::LibraryCall;
        } else if (!has_Letter(literal)) {
            verdict.rule = LiteralRule::NoLetter;
        } else if (statement.requires_Constant(number, start)) {
            verdict.rule = LiteralRule::NeedsConstant;
        } else if ((keyword = instr_.firing(own, instr_Keyword))) {
            verdict.rule = LiteralRule::InstrKeyword;
            verdict.detail = *keyword;
        } else if (is_TooShort(literal, true, 1)) {
            verdict.rule = LiteralRule::TooShort;
        } else if ((keyword = separated_.firing(own, separated_Keyword))) {
            verdict.rule = LiteralRule::SeparatedKeyword;
            verdict.detail = *keyword;
        } else if (std::string why = too_LongForLanguageFile(literal_Value(literal)); !why.empty()) {
            verdict.rule = LiteralRule::TooLong;
            verdict.detail = std::move(why);
        } else {
            // The places of the statement are found once, and only when some literal of it gets
            // this far.
            if (!places_found_) {
                places_.find(statement.text());
                places_found_ = true;
            }
            const LiteralPlace* place = places_.at(statement.place(number, start));
            // A literal with no known place is judged with a default LiteralPlace.
            LiteralPlace judged = place ? *place : LiteralPlace{};
            // Case "Paid" of Select Case cboStatus.Text is compared with what the control shows.
            if (!selects_.empty() && !selects_.back().empty() &&
                qj::equals_NoCase(judged.statement, "case") && judged.callee == judged.statement) {
                judged.compared = true;
                judged.compared_with = selects_.back();
            }
            // With no ComparedNames, compared_elsewhere and recordset_call keep their LiteralPlace
            // defaults.
            if (compared_) {
                // A bare name is a plain identifier: "txtName" is bare, while "Me.txtName" and
                // "rs!Name" are not.
                const auto bare = [](std::string_view name) {
                    return !name.empty() && name.find_first_of(".!( ") == std::string_view::npos;
                };
                judged.compared_elsewhere =
                    (judged.callee.empty() && bare(judged.target) && compared_->is_Compared(judged.target)) ||
                    (bare(judged.callee) && compared_->compares_Parameter(judged.callee, judged.argument));
                judged.recordset_call = bare(judged.callee) && compared_->is_Recordset(judged.callee);
            }
            // A rule that matches but does not hold leaves the verdict as Rewrite.
            if (const HoldRule* rule = judge_Literal(judged, literal_Value(literal)); rule && rule->hold) {
                verdict.rule = LiteralRule::Held;
                verdict.detail = std::string(rule->reason);
            }
        }
        // The next literal begins at the first quote after this one's closing quote.
        start = line.find('"', i + 1);
        i = start;
    }
}

// Treats the line as a whole statement numbered 1, with no Select Case context and no
// ComparedNames.
std::vector<LiteralVerdict> classify(std::string_view line, KeywordMatcher& matcher) {
    Statement statement;
    bool inEnum = false;
    statement.assign(1, {std::string(line)}, inEnum);
    LiteralClassifier classifier(matcher);
    classifier.begin(statement);
    std::vector<LiteralVerdict> verdicts;
    classifier.classify(1, verdicts);
    // The views name the caller's line, not the statement's copy of it.
    for (LiteralVerdict& verdict : verdicts)
        verdict.literal = line.substr(verdict.at, verdict.literal.size());
    return verdicts;
}

}  // namespace QJ_Language_AddIn
