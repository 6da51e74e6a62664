/*
 * Walks the lines of one component's code module, reads them a statement at a time and lets a
 * LiteralClassifier give a verdict on each string literal. Literals the classifier rejects,
 * keyword-excluded, over-long and held ones are only logged or reported. The rest, unless the
 * person declines or the run is a simulation, are replaced in the line by a
 * MyQJ_Language.Translate call whose number names a slot stored through state_.db. Each replaced
 * literal also leaves a comment marker with its original text, at the end of its line or on lines
 * after the statement. Progress, status and logs all go through the shared RunState.
 */
#include "engine/literals/LiteralRewriter.h"

#include <QJ_Language/Codepage.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/LineRewrite.h"
#include "engine/SkipErrors.h"
#include "engine/Statement.h"
#include "engine/StringLiteral.h"
#include "engine/literals/LiteralRules.h"
#include "engine/review/ComparedNames.h"
#include "engine/review/HeldScan.h"
#include "engine/state/RunState.h"
#include "environment/Model.h"

namespace QJ_Language_AddIn {

namespace {

constexpr std::string_view kCall = "MyQJ_Language.Translate";

}  // namespace

bool LiteralRewriter::build_TranslateLine(long lineNumber, LineRewrite& rewrite, std::size_t at,
                                          std::string_view literal, const std::string& language, bool store) {
    // The literal is not where the scan found it: rewriting would break the line's code.
    if (!rewrite.holds(at, literal)) return false;
    // The number is the database's first free index, raised to index_floor when that is higher;
    // the slot is stored before the call text is built.
    const std::int32_t index = std::max(state_.db.get_FirstAvailableIniIndex(), state_.index_floor);
    const std::string number = std::to_string(index);
    if (store) state_.db.append_Slot(number, literal_Value(literal), language);
    std::string call;
    // Example: index 12 gives MyQJ_Language.Translate("12"); the 4 extra characters reserved are
    // the two quotes and the two parentheses.
    call.reserve(kCall.size() + number.size() + 4);
    call += kCall;
    call += "(\"";
    call += number;
    call += "\")";
    rewrite.replace(at, literal.size(), call);
    // The last line changed is recorded in the shared state.
    state_.last_rewritten_line = lineNumber;
    return true;
}

void LiteralRewriter::extract_SourceCode(VBComponent& component, const std::string& language,
                                         bool askConfirmation, bool simulation, KeywordMatcher& matcher) {
    CodeModule* module = nullptr;
    // Without the code module there is nothing to walk; the names below stay empty if they cannot
    // be read.
    if (!skip_Errors([&] { module = &component.CodeModule(); })) return;
    std::string componentName, projectName;
    skip_Errors([&] { componentName = component.Name(); });
    skip_Errors([&] { projectName = module->VBE().ActiveVBProject()->Name(); });

    state_.display.set_Visible(state_.display.sub(), true);
    // The bar's maximum is the line count at the start, while the loop bound is read again on
    // every line.
    skip_Errors([&] { state_.display.set_Max(state_.display.sub(), module->CountOfLines()); });

    // The file held literals name, worked out at the first one.
    std::optional<std::string> heldFile;
    // The label is worked out at most once per component, and only when a held literal needs it.
    const auto held_File = [&]() -> const std::string& {
        if (!heldFile) {
            std::string project;
            skip_Errors([&] { project = state_.active_Project().FileName(); });
            heldFile = held_FileLabel(component, project);
        }
        return *heldFile;
    };

    std::string pending;  // markers held back until the statement ends
    Statement statement;
    LiteralClassifier classifier(matcher);
    ComparedNames compared;
    // The classifier learns the module's compared names before the first line is classified.
    compared.learn_Module(*module);
    classifier.use_Compared(&compared);
    std::vector<LiteralVerdict> verdicts;
    LineRewrite rewrite;
    bool inEnum = false;

    // The markers of a statement go after its last line, even when that line
    // took no literal itself, so that no marker is lost.
    const auto flush_Pending = [&](long after) {
        if (pending.empty()) return;
        skip_Errors([&] { module->InsertLines(after + 1, pending); });
        pending.clear();
    };

    // The status changes on every line: written into one buffer.
    std::string status = "Extracting strings from " + componentName + ".[source code] (";
    // Only the part after this head is rewritten on each line, for example "(3/40)".
    const std::size_t status_head = status.size();
    // The log's and the question's view of a literal, built only when asked for.
    std::string prefix;
    long prefix_line = 0;
    const auto prefix_Of = [&](long n, const std::string& line) -> const std::string& {
        // The prefix is rebuilt only when the line number changes, so the literals of one line
        // share one string.
        if (prefix_line != n) {  // lines are visited once each, in order
            prefix = projectName + "." + componentName + ".line(" + std::to_string(n) + "): " + line;
            prefix_line = n;
        }
        return prefix;
    };

    // The bound follows the marker lines inserted on the way.
    for (long n = 1;; ++n) {
        long count = 0;
        // A failed line count ends the walk like the end of the module.
        if (!skip_Errors([&] { count = module->CountOfLines(); }) || n > count) break;
        status.resize(status_head);
        status += std::to_string(n);
        status += '/';
        status += std::to_string(count);
        status += ')';
        state_.display.set_Status(status);
        state_.port.DoEvents();
        state_.display.set_Value(state_.display.sub(), n);

        if (!statement.contains(n)) {
            // A statement is read only when n falls outside the one held, so a continued statement
            // is read once and classified line by line; a statement that cannot be read skips this
            // line.
            if (!skip_Errors([&] { statement.read(*module, n, inEnum); })) continue;
            classifier.begin(statement);
        }
        const std::string& line = statement.line(n);
        const bool lastOfStatement = n == statement.last();
        rewrite.reset(line);
        classifier.classify(n, verdicts);
        for (const LiteralVerdict& verdict : verdicts) {
            // Each verdict takes one branch: a rule with a reason is logged, keyword exclusions go
            // to log_Excluded, too-long literals to the warnings, held literals not taken to the
            // held report, and all others, held literals the person took included, to replacement.
            if (const std::string_view why = ignored_Because(verdict.rule); !why.empty()) {
                state_.logs.add_Log_Of([&] { return prefix_Of(n, line) + std::string(why); }, 2);
            } else if (verdict.rule == LiteralRule::InstrKeyword ||
                       verdict.rule == LiteralRule::SeparatedKeyword) {
                log_Excluded(state_, component, n, line, verdict.detail);
            } else if (verdict.rule == LiteralRule::TooLong) {
                state_.logs.left_Out(projectName + "." + componentName + ".line(" + std::to_string(n) + ")",
                                     verdict.detail, prefix_Of(n, line), state_.report.warnings);
            } else if (verdict.rule == LiteralRule::Held &&
                       state_.decisions.decision(held_File(), verdict.literal, verdict.detail) !=
                           Decision::Take) {
                // Kept as it is unless the person took it; the log and the report say why.
                state_.logs.add_Log_Of(
                    [&] { return prefix_Of(n, line) + " held for review: " + verdict.detail; }, 3);
                // The decision is asked again to store it with the report entry.
                const Decision decided =
                    state_.decisions.decision(held_File(), verdict.literal, verdict.detail);
                state_.report.held.push_back(
                    {held_File(), n, std::string(verdict.literal), verdict.detail, decided});
            } else {
                bool replace = true;
                if (askConfirmation)
                    replace =
                        state_.port.ask_YesNo("Do you allow to replace lines below?\r\n" + prefix_Of(n, line),
                                              "Confirmation requested", MessageIcon::Question);
                // In a simulation the question is still asked when confirmation is on, but the
                // answer is overridden and nothing is rewritten.
                if (simulation) replace = false;
                if (replace)
                    rewrite_Literal(
                        *module, n, verdict.at, verdict.literal, line, language,
                        [&] { return prefix_Of(n, line); }, rewrite, pending);
            }
            state_.port.DoEvents();
        }
        // Written once, with all its literals replaced.
        if (rewrite.changed()) skip_Errors([&] { module->ReplaceLine(n, rewrite.text()); });
        // Markers held for a continued statement are inserted once its last line is reached.
        if (lastOfStatement) flush_Pending(n);
    }
    // A module that ends inside a continued statement still keeps its markers.
    skip_Errors([&] { flush_Pending(module->CountOfLines()); });
    state_.display.set_Visible(state_.display.sub(), false);
}

void LiteralRewriter::rewrite_Literal(CodeModule& module, long n, std::size_t at, std::string_view literal,
                                      const std::string& line, const std::string& language,
                                      const std::function<std::string()>& prefix, LineRewrite& rewrite,
                                      std::string& pending) {
    if (state_.db.record().LanguageFileName.empty()) {
        // Nothing can be stored: a Translate call would name a text that is nowhere.
        state_.logs.add_Log_Of([&] { return prefix() + " ignored because no language file is open"; }, 2);
        return;
    }
    bool built = false;
    std::string why;
    // An exception while storing or rewriting is caught with its message in why and logged; the
    // literal is not counted.
    if (!skip_Errors([&] { built = build_TranslateLine(n, rewrite, at, literal, language, true); }, why)) {
        state_.logs.add_Log_Of(
            [&] { return prefix() + " ignored because its text could not be stored: " + why; }, 2);
        return;
    }
    if (!built) {
        state_.logs.add_Log_Of(
            [&] { return prefix() + " ignored because the text is no longer found in the line"; }, 2);
        return;
    }
    // A literal is counted only once its call is in the rewritten line.
    state_.logs.add_Log_Of(prefix, 1);
    ++state_.report.literals_replaced;
    const auto add_Marker = [&] {
        // Each marker line is a comment holding the literal as it stood, ended by a carriage
        // return.
        pending += "'QJ_Language->";
        pending += literal;
        pending += '\r';
    };
    // On a line that continues, the marker waits in pending, since lines inserted there would fall
    // inside the statement. On a statement's last line with earlier markers, this one joins them
    // and all are inserted after it at once. Otherwise the marker goes at the end of the line,
    // which is also where a later literal on that same last line puts its marker, since pending is
    // empty again by then.
    if (continues_Line(line)) {
        add_Marker();
    } else if (!pending.empty()) {
        add_Marker();
        skip_Errors([&] { module.InsertLines(n + 1, pending); });
        pending.clear();
    } else {
        // Example: x = "Hi" becomes x = MyQJ_Language.Translate("7") ' QJ_Language-> "Hi" when 7
        // is the number taken.
        rewrite.append(" ' QJ_Language-> ");
        rewrite.append(literal);
    }
}

void log_Excluded(RunState& state, VBComponent& component, long lineNumber, std::string_view line,
                  const std::string& keyword) {
    state.logs.add_Log_Of(
        [&] {
            std::string text;
            skip_Errors([&] { text = state.active_Project().Name(); });
            text += '.';
            skip_Errors([&] { text += component.Name(); });
            text += ".line(" + std::to_string(lineNumber) + "): ";
            text += line;
            text += " ignored because contains \"";
            text += keyword;
            text += '"';
            return text;
        },
        2);
}

}  // namespace QJ_Language_AddIn
