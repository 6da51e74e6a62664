#include "engine/literals/LiteralRules.h"

#include <QJ_Language/Codepage.h>

#include <cstdint>

#include "engine/StringLiteral.h"
#include "engine/TranslatableText.h"
#include "engine/keywords/KeywordMatcher.h"
#include "engine/review/HoldRules.h"
#include "qj/Ascii.h"

namespace QJ_Language_AddIn {

namespace {

enum : char { kUnknown, kFires, kQuiet };
constexpr std::size_t kNone = SIZE_MAX, kUnasked = SIZE_MAX - 1;

// The member a Select Case subject ends with, through the calls that only
// change its case or blanks: "Text" of LCase$(Trim$(cboKind.Text)), "List" of
// lst.List(lst.ListIndex). Empty when it ends with no name.
std::string subject_Member(std::string_view subject) {
    subject = qj::trim_SpacesAndTabs(subject);
    if (const std::size_t quote = subject.find('\''); quote != std::string_view::npos)
        subject = qj::trim_SpacesAndTabs(subject.substr(0, quote));
    for (bool unwrapped = true; unwrapped;) {
        unwrapped = false;
        for (std::string_view call : {"lcase", "ucase", "trim", "ltrim", "rtrim"}) {
            std::string_view rest = subject;
            if (!qj::starts_WithNoCase(rest, call)) continue;
            rest.remove_prefix(call.size());
            if (!rest.empty() && rest.front() == '$') rest.remove_prefix(1);
            if (rest.size() >= 2 && rest.front() == '(' && rest.back() == ')') {
                subject = qj::trim_SpacesAndTabs(rest.substr(1, rest.size() - 2));
                unwrapped = true;
            }
        }
    }
    std::size_t end = subject.size();
    if (end > 0 && subject[end - 1] == ')') {
        int depth = 0;
        do {
            --end;
            if (subject[end] == ')') ++depth;
            if (subject[end] == '(') --depth;
        } while (end > 0 && depth > 0);
    }
    std::size_t begin = end;
    while (begin > 0 && (qj::is_AsciiLetter(subject[begin - 1]) || qj::is_Digit(subject[begin - 1]) ||
                         subject[begin - 1] == '_' || subject[begin - 1] == '$'))
        --begin;
    std::string name(subject.substr(begin, end - begin));
    if (!name.empty() && name.back() == '$') name.pop_back();
    return name;
}

// Whether a statement starts with the two words (Select Case, End Select).
bool starts_With(std::string_view text, std::string_view first, std::string_view second) {
    text = qj::trim_SpacesAndTabs(text);
    if (!qj::starts_WithNoCase(text, first) || text.size() == first.size() ||
        !qj::is_SpaceOrTab(text[first.size()]))
        return false;
    text = qj::trim_SpacesAndTabs(text.substr(first.size()));
    return qj::starts_WithNoCase(text, second) &&
           (text.size() == second.size() ||
            !(qj::is_AsciiLetter(text[second.size()]) || qj::is_Digit(text[second.size()]) ||
              text[second.size()] == '_'));
}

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

void LiteralClassifier::LineFilter::reset(std::size_t lines) {
    state.assign(lines, kUnknown);
    answer.assign(lines, std::string());
    first = kUnasked;
}

template <typename F>
bool LiteralClassifier::LineFilter::fires(std::size_t i, F& compute) {
    if (state[i] == kUnknown) state[i] = compute(i, answer[i]) ? kFires : kQuiet;
    return state[i] == kFires;
}

// The answer of the line that fires for a literal on line `own`; nullptr
// when none does. compute(i, answer) tells whether line i fires.
template <typename F>
const std::string* LiteralClassifier::LineFilter::firing(std::size_t own, F&& compute) {
    if (fires(own, compute)) return &answer[own];
    if (first == kUnasked) {
        // `own` does not fire: the first line that does is the same for every line.
        first = kNone;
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
    for (LineFilter* filter : {&library_, &instr_, &separated_}) filter->reset(statement.size());
    lowered_.clear();
    places_found_ = false;
    const std::string_view text = statement.text();
    if (starts_With(text, "select", "case")) {
        std::string_view subject = qj::trim_SpacesAndTabs(qj::trim_SpacesAndTabs(text).substr(6));
        subject.remove_prefix(4);  // "Case"
        selects_.push_back(subject_Member(subject));
    } else if (starts_With(text, "end", "select") && !selects_.empty()) {
        selects_.pop_back();
    }
}

const std::string& LiteralClassifier::lowered(std::size_t k) {
    if (lowered_.size() != statement_->size()) lowered_.assign(statement_->size(), std::nullopt);
    if (!lowered_[k]) lowered_[k] = QJ_Language::lower_Case(statement_->line_At(k));
    return *lowered_[k];
}

void LiteralClassifier::classify(long number, std::vector<LiteralVerdict>& verdicts) {
    verdicts.clear();
    const Statement& statement = *statement_;
    const std::string& line = statement.line(number);
    const std::size_t own = static_cast<std::size_t>(number - statement.first());
    const std::size_t first = line.find_first_not_of(' ');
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

    std::size_t start = line.find('"');
    std::size_t i = start;
    while (start != std::string::npos) {
        i = line.find('"', i + 1);
        if (i == std::string::npos) break;
        if (i + 1 < line.size() && line[i + 1] == '"') {
            ++i;
            continue;
        }
        LiteralVerdict& verdict = verdicts.emplace_back();
        verdict.at = start;
        verdict.literal = std::string_view(line).substr(start, i - start + 1);
        const std::string_view literal = verdict.literal;
        const std::string* keyword = nullptr;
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
            if (!places_found_) {
                places_.find(statement.text());
                places_found_ = true;
            }
            const LiteralPlace* place = places_.at(statement.place(number, start));
            LiteralPlace judged = place ? *place : LiteralPlace{};
            // Case "Paid" of Select Case cboStatus.Text is compared with what the control shows.
            if (!selects_.empty() && !selects_.back().empty() &&
                qj::equals_NoCase(judged.statement, "case") && judged.callee == judged.statement) {
                judged.compared = true;
                judged.compared_with = selects_.back();
            }
            if (const HoldRule* rule = judge_Literal(judged, literal_Value(literal)); rule && rule->hold) {
                verdict.rule = LiteralRule::Held;
                verdict.detail = std::string(rule->reason);
            }
        }
        start = line.find('"', i + 1);
        i = start;
    }
}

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
