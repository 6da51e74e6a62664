// String literals of a component's code: found, filtered, stored under new
// indexes and replaced by Translate calls with marker comments.
#include <QJ_Language/Codepage.h>

#include <algorithm>
#include <optional>

#include "engine/LineRewrite.h"
#include "engine/SkipErrors.h"
#include "engine/Statement.h"
#include "engine/StringLiteral.h"
#include "engine/TextTests.h"
#include "engine/frmAddIn.h"

namespace QJ_Language_AddIn {
using QJ_Language::trim_Blanks;

namespace {

constexpr std::string_view kCall = "MyQJ_Language.Translate";

// What one filter answers for each physical line of a statement, worked out
// once per line when a literal first needs it. A literal is judged by its own
// line first, then by the statement's other lines in order; the first of
// those that fires is looked for once per statement, so a statement of many
// lines costs its length once, however many literals it holds.
class LineFilter {
public:
    void reset(std::size_t lines) {
        state_.assign(lines, kUnknown);
        answer_.assign(lines, std::string());
        first_ = kUnasked;
    }
    // The answer (a keyword; empty for a yes/no filter) of the line that
    // fires for a literal on line `own`; nullptr when none does. compute(i,
    // answer) tells whether line i fires.
    template <typename F>
    const std::string* firing(std::size_t own, F&& compute) {
        if (fires(own, compute)) return &answer_[own];
        if (first_ == kUnasked) {
            // `own` does not fire: the first line that does is the same for every line.
            first_ = kNone;
            for (std::size_t i = 0; i < state_.size(); ++i)
                if (i != own && fires(i, compute)) {
                    first_ = i;
                    break;
                }
        }
        return first_ == kNone ? nullptr : &answer_[first_];
    }

private:
    enum : char { kUnknown, kFires, kQuiet };
    static constexpr std::size_t kNone = SIZE_MAX, kUnasked = SIZE_MAX - 1;
    template <typename F>
    bool fires(std::size_t i, F& compute) {
        if (state_[i] == kUnknown) state_[i] = compute(i, answer_[i]) ? kFires : kQuiet;
        return state_[i] == kFires;
    }
    std::vector<char> state_;
    std::vector<std::string> answer_;
    std::size_t first_ = kUnasked;
};

}  // namespace

bool frmAddIn::build_TranslateLine(long lineNumber, LineRewrite& rewrite, std::size_t at,
                                   std::string_view literal, const std::string& language, bool store) {
    // The literal is not where the scan found it: rewriting would break the line's code.
    if (!rewrite.holds(at, literal)) return false;
    const std::int32_t index = std::max(db_.get_FirstAvailableIniIndex(), index_floor_);
    const std::string number = std::to_string(index);
    if (store) db_.append_Slot(number, literal_Value(literal), language);
    std::string call;
    call.reserve(kCall.size() + number.size() + 4);
    call += kCall;
    call += "(\"";
    call += number;
    call += "\")";
    rewrite.replace(at, literal.size(), call);
    LastRewrittenLine_ = lineNumber;
    return true;
}

void frmAddIn::extract_SourceCode(const std::string& /*ProjectName*/, VBComponent& component,
                                  const std::string& language, bool askConfirmation, bool simulation) {
    CodeModule* module = nullptr;
    if (!skip_Errors([&] { module = &component.CodeModule(); })) return;
    std::string componentName, projectName;
    skip_Errors([&] { componentName = component.Name(); });
    skip_Errors([&] { projectName = module->VBE().ActiveVBProject()->Name(); });

    set_Visible(ProgressBar_sub, true);
    skip_Errors([&] { set_Max(ProgressBar_sub, module->CountOfLines()); });

    std::string pending;  // markers held back until the statement ends
    Statement statement;
    LineFilter library, instr, separated;
    LineRewrite rewrite;
    bool inEnum = false;

    // The markers of a statement go after its last line, even when that line
    // took no literal itself, so that no marker is lost.
    const auto flush_Pending = [&](long after) {
        if (pending.empty()) return;
        skip_Errors([&] { module->InsertLines(after + 1, pending); });
        pending.clear();
    };

    KeywordMatcher& matcher = keyword_Matcher();
    std::vector<std::optional<std::string>> lowered;  // per line of the statement, when first needed
    const auto lowered_Line = [&](std::size_t k) -> const std::string& {
        if (lowered.size() != statement.size()) lowered.assign(statement.size(), std::nullopt);
        if (!lowered[k]) lowered[k] = QJ_Language::lower_Case(statement.line_At(k));
        return *lowered[k];
    };
    const auto is_Library = [&](std::size_t k, std::string&) { return is_LibraryCall(statement.line_At(k)); };
    const auto instr_Keyword = [&](std::size_t k, std::string& keyword) {
        const std::string* found = matcher.instr(lowered_Line(k));
        if (found) keyword = *found;
        return found != nullptr;
    };
    const auto separated_Keyword = [&](std::size_t k, std::string& keyword) {
        const std::string* found = matcher.separated(lowered_Line(k));
        if (found) keyword = *found;
        return found != nullptr;
    };

    // The status changes on every line: written into one buffer.
    std::string status = "Extracting strings from " + componentName + ".[source code] (";
    const std::size_t status_head = status.size();
    // The log's and the question's view of a literal, built only when asked for.
    std::string prefix;
    long prefix_line = 0;
    const auto prefix_Of = [&](long n, const std::string& line) -> const std::string& {
        if (prefix_line != n) {  // lines are visited once each, in order
            prefix = projectName + "." + componentName + ".line(" + std::to_string(n) + "): " + line;
            prefix_line = n;
        }
        return prefix;
    };

    // The bound follows the marker lines inserted on the way.
    for (long n = 1;; ++n) {
        long count = 0;
        if (!skip_Errors([&] { count = module->CountOfLines(); }) || n > count) break;
        status.resize(status_head);
        status += std::to_string(n);
        status += '/';
        status += std::to_string(count);
        status += ')';
        set_Status(status);
        port_.DoEvents();
        set_Value(ProgressBar_sub, n);

        if (!statement.contains(n)) {
            if (!skip_Errors([&] { statement.read(*module, n, inEnum); })) continue;
            for (LineFilter* filter : {&library, &instr, &separated}) filter->reset(statement.size());
            lowered.clear();
        }
        const std::string& line = statement.line(n);
        const std::size_t own = static_cast<std::size_t>(n - statement.first());
        const bool lastOfStatement = n == statement.last();

        const std::size_t first = line.find_first_not_of(' ');
        if (first != std::string::npos && line[first] == '\'') {
            if (lastOfStatement) flush_Pending(n);
            continue;
        }

        rewrite.reset(line);
        std::size_t start = line.find('"');
        std::size_t i = start;
        while (start != std::string::npos) {
            i = line.find('"', i + 1);
            if (i == std::string::npos) break;
            if (i + 1 < line.size() && line[i + 1] == '"') {
                ++i;
                continue;
            }
            const std::string_view literal = std::string_view(line).substr(start, i - start + 1);
            const auto ignore = [&](std::string_view reason) {
                add_Log_Of([&] { return prefix_Of(n, line) + std::string(reason); }, 2);
            };

            bool accepted = false;
            const std::string* keyword = nullptr;
            if (is_WithoutAlphaChar(literal)) {
                ignore(" ignored because doesn't contain any alphachar");
            } else if (library.firing(own, is_Library)) {
                ignore(" ignored because contains QJ_Declarations");
            } else if (!has_Letter(literal)) {
                ignore(" ignored because doesn't contain any chars");
            } else if (statement.requires_Constant(n, start)) {
                ignore(" ignored because VB requires a constant here");
            } else if ((keyword = instr.firing(own, instr_Keyword))) {
                log_Excluded(component, n, line, *keyword);
            } else if (is_TooShort(literal, true, 1)) {
                ignore(" ignored because too short");
            } else if ((keyword = separated.firing(own, separated_Keyword))) {
                log_Excluded(component, n, line, *keyword);
            } else if (const std::string why = too_LongForLanguageFile(literal_Value(literal));
                       !why.empty()) {
                left_Out(projectName + "." + componentName + ".line(" + std::to_string(n) + ")", why,
                         prefix_Of(n, line));
            } else {
                accepted = true;
            }

            if (accepted) {
                bool replace = true;
                if (askConfirmation)
                    replace = port_.ask_YesNo("Do you allow to replace lines below?\r\n" + prefix_Of(n, line),
                                              "Confirmation requested", MessageIcon::Question);
                if (simulation) replace = false;
                if (replace)
                    rewrite_Literal(
                        *module, n, start, literal, line, language, [&] { return prefix_Of(n, line); },
                        rewrite, pending);
            }

            port_.DoEvents();
            start = line.find('"', i + 1);
            i = start;
        }
        // Written once, with all its literals replaced.
        if (rewrite.changed()) skip_Errors([&] { module->ReplaceLine(n, rewrite.text()); });
        if (lastOfStatement) flush_Pending(n);
    }
    // A module that ends inside a continued statement still keeps its markers.
    skip_Errors([&] { flush_Pending(module->CountOfLines()); });
    set_Visible(ProgressBar_sub, false);
}

void frmAddIn::rewrite_Literal(CodeModule& module, long n, std::size_t at, std::string_view literal,
                               const std::string& line, const std::string& language,
                               const std::function<std::string()>& prefix, LineRewrite& rewrite,
                               std::string& pending) {
    if (db_.record().LanguageFileName.empty()) {
        // Nothing can be stored: a Translate call would name a text that is nowhere.
        add_Log_Of([&] { return prefix() + " ignored because no language file is open"; }, 2);
        return;
    }
    bool built = false;
    std::string why;
    if (!skip_Errors([&] { built = build_TranslateLine(n, rewrite, at, literal, language, true); }, why)) {
        add_Log_Of([&] { return prefix() + " ignored because its text could not be stored: " + why; }, 2);
        return;
    }
    if (!built) {
        add_Log_Of([&] { return prefix() + " ignored because the text is no longer found in the line"; }, 2);
        return;
    }
    add_Log_Of(prefix, 1);
    ++last_run_.literalsReplaced;
    const auto add_Marker = [&] {
        pending += "'QJ_Language->";
        pending += literal;
        pending += '\r';
    };
    if (continues_Line(line)) {
        add_Marker();
    } else if (!pending.empty()) {
        add_Marker();
        skip_Errors([&] { module.InsertLines(n + 1, pending); });
        pending.clear();
    } else {
        rewrite.append(" ' QJ_Language-> ");
        rewrite.append(literal);
    }
}

}  // namespace QJ_Language_AddIn
