// String literals of a component's code: found, filtered, stored under new
// indexes and replaced by Translate calls with marker comments.
#include <QJ_Language/Codepage.h>

#include <optional>

#include "engine/SkipErrors.h"
#include "engine/Statement.h"
#include "engine/TextTests.h"
#include "engine/frmAddIn.h"

namespace QJ_Language_AddIn {
using QJ_Language::trim_Blanks;

namespace {

constexpr std::string_view kCall = "MyQJ_Language.Translate";

// What the filters answer for each physical line of a statement, worked out
// once per line when a literal first needs it.
class StatementFilters {
public:
    void reset(std::size_t lines) {
        library_.assign(lines, -1);
        instr_.assign(lines, std::nullopt);
        separated_.assign(lines, std::nullopt);
    }
    template <typename F>
    bool library(std::size_t i, F&& compute) {
        if (library_[i] < 0) library_[i] = compute() ? 1 : 0;
        return library_[i] == 1;
    }
    template <typename F>
    const std::string& instr(std::size_t i, F&& compute) {
        if (!instr_[i]) instr_[i] = compute();
        return *instr_[i];
    }
    template <typename F>
    const std::string& separated(std::size_t i, F&& compute) {
        if (!separated_[i]) separated_[i] = compute();
        return *separated_[i];
    }

private:
    std::vector<int> library_;
    // The keyword that excludes the line, "\x01" for none (an entry may be "").
    std::vector<std::optional<std::string>> instr_;
    std::vector<std::optional<std::string>> separated_;
};

const std::string kNoKeyword = "\x01";

// Line `own` first, then the statement's other lines in order: the first
// index for which `test` fires, or nullopt.
template <typename F>
std::optional<std::size_t> first_Firing(std::size_t lines, std::size_t own, F&& test) {
    if (test(own)) return own;
    for (std::size_t i = 0; i < lines; ++i)
        if (i != own && test(i)) return i;
    return std::nullopt;
}

}  // namespace

std::optional<std::string> frmAddIn::build_TranslateLine(CodeModule& module, long lineNumber,
                                                         std::string_view literal, std::string_view lineText,
                                                         const std::string& language, bool store) {
    // A line already rewritten is taken as it now stands.
    std::string text = lineNumber == LastRewrittenLine_ ? module.Lines(lineNumber, 1) : std::string(lineText);
    const std::size_t p = text.find(literal);
    // The literal is gone: rewriting would drop the line's code.
    if (p == std::string::npos) return std::nullopt;
    const std::int32_t index = db_.get_FirstAvailableIniIndex();
    const std::string number = std::to_string(index);
    if (store) db_.append_Slot(number, std::string(literal), language);
    std::string result;
    result.reserve(text.size() + kCall.size() + number.size() + 40 + literal.size());  // and the marker
    result.append(text, 0, p);
    result += kCall;
    result += "(\"";
    result += number;
    result += "\")";
    result += std::string_view(text).substr(p + literal.size());
    LastRewrittenLine_ = lineNumber;
    return result;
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
    StatementFilters filters;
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
    const auto instr_Keyword = [&](std::size_t k) -> const std::string& {
        return filters.instr(k, [&] {
            const std::string* keyword = matcher.instr(lowered_Line(k));
            return keyword ? *keyword : kNoKeyword;
        });
    };
    const auto separated_Keyword = [&](std::size_t k) -> const std::string& {
        return filters.separated(k, [&] {
            const std::string* keyword = matcher.separated(lowered_Line(k));
            return keyword ? *keyword : kNoKeyword;
        });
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
            filters.reset(statement.size());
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
            if (is_WithoutAlphaChar(literal)) {
                ignore(" ignored because doesn't contain any alphachar");
            } else if (first_Firing(statement.size(), own, [&](std::size_t k) {
                           return filters.library(k, [&] { return is_LibraryCall(statement.line_At(k)); });
                       })) {
                ignore(" ignored because contains QJ_Declarations");
            } else if (!has_Letter(literal)) {
                ignore(" ignored because doesn't contain any chars");
            } else if (statement.requires_Constant(n, start)) {
                ignore(" ignored because VB requires a constant here");
            } else if (const auto k = first_Firing(statement.size(), own, [&](std::size_t k) {
                           return instr_Keyword(k) != kNoKeyword;
                       })) {
                log_Excluded(component, n, line, instr_Keyword(*k));
            } else if (is_TooShort(literal, true, 1)) {
                ignore(" ignored because too short");
            } else if (const auto k = first_Firing(statement.size(), own, [&](std::size_t k) {
                           return separated_Keyword(k) != kNoKeyword;
                       })) {
                log_Excluded(component, n, line, separated_Keyword(*k));
            } else if (const std::string why = too_LongForLanguageFile(literal); !why.empty()) {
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
                        *module, n, literal, line, language, [&] { return prefix_Of(n, line); }, pending);
            }

            port_.DoEvents();
            start = line.find('"', i + 1);
            i = start;
        }
        if (lastOfStatement) flush_Pending(n);
    }
    // A module that ends inside a continued statement still keeps its markers.
    skip_Errors([&] { flush_Pending(module->CountOfLines()); });
    set_Visible(ProgressBar_sub, false);
}

void frmAddIn::rewrite_Literal(CodeModule& module, long n, std::string_view literal, const std::string& line,
                               const std::string& language, const std::function<std::string()>& prefix,
                               std::string& pending) {
    if (db_.record().LanguageFileName.empty()) {
        // Nothing can be stored: a Translate call would name a text that is nowhere.
        add_Log_Of([&] { return prefix() + " ignored because no language file is open"; }, 2);
        return;
    }
    std::optional<std::string> rewritten;
    skip_Errors([&] { rewritten = build_TranslateLine(module, n, literal, line, language, true); });
    if (!rewritten) {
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
        skip_Errors([&] { module.ReplaceLine(n, *rewritten); });
    } else if (!pending.empty()) {
        add_Marker();
        skip_Errors([&] { module.InsertLines(n + 1, pending); });
        pending.clear();
        skip_Errors([&] { module.ReplaceLine(n, *rewritten); });
    } else {
        *rewritten += " ' QJ_Language-> ";
        *rewritten += literal;
        skip_Errors([&] { module.ReplaceLine(n, *rewritten); });
    }
}

}  // namespace QJ_Language_AddIn
