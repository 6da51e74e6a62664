// The two orphan searches. The lan-file search reads the project once: it
// collects the Translate indexes of every code line and the parameter names
// of every control text, then tests each entry against those sets, so its
// cost is the project's size plus the entries', not their product.
#include <QJ_Language/Codepage.h>

#include <charconv>
#include <cstdint>
#include <stdexcept>

#include "engine/ControlTexts.h"
#include "engine/SkipErrors.h"
#include "engine/TranslateCalls.h"
#include "engine/frmAddIn.h"

namespace QJ_Language_AddIn {
using QJ_Language::lower_Case;
using QJ_Language::trim_Blanks;

namespace {

// Matching is exact and case-sensitive, so a call written with other casing or with a blank before
// the parenthesis is not found by find_InvalidReferences.
constexpr std::string_view kCallOpen = "MyQJ_Language.Translate(";
// Entries with this name are tested by their iniID against the collected Translate indexes, not by
// name against the control texts.
constexpr std::string_view kReservedName = "#reserved";

// The number at the start of a text as the runtime's Val reads it (blanks
// skipped, an optional sign, digits); nullopt past the 32-bit range.
std::optional<std::int32_t> leading_Number(std::string_view text, std::string& digits) {
    // Worked cases: " -42x" gives digits "-42" and -42; "-2147483648" reaches exactly 2147483648,
    // which is not an overflow, and fits once negated; "2147483648" passes the cap but fails the
    // INT32_MAX test, so the result is nullopt.
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    std::int64_t value = 0;
    digits = negative ? "-" : "";
    bool overflow = false;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        digits += text[i];
        if (!overflow) {
            value = value * 10 + (text[i] - '0');
            // Once past 2^31 the value stops growing, so the 64-bit sum cannot overflow however
            // many digits follow, while digits keeps collecting them for the log message.
            if (value > 2147483648LL) overflow = true;
        }
    }
    // A text with no digits ("", "abc", "-") reads as 0, not nullopt, and its digits show as "0";
    // a '+' sign is never copied into digits.
    if (digits.empty() || digits == "-") digits = "0";
    if (negative) value = -value;
    if (overflow || value > INT32_MAX || value < INT32_MIN) return std::nullopt;
    return static_cast<std::int32_t>(value);
}

}  // namespace

// Raised inside a search when Stop was pressed.
struct frmAddIn::SearchStopped {};

void frmAddIn::ButtonPlus_Cancel() {
    // This only raises the flag; each search polls it between code lines, properties, components
    // or entries and stops at the next such check.
    StopRequested_ = true;
}

void frmAddIn::begin_Search() {
    open_LogWindow();
    set_Hourglass(true);
    // The flag is cleared before Stop is enabled, so a press left over from an earlier search
    // cannot end this one at its first check.
    StopRequested_ = false;
    ButtonPlus_Cancel_Enabled = true;
}

void frmAddIn::end_Search() {
    set_Visible(ProgressBar_sub, false);
    ButtonPlus_Cancel_Enabled = false;
    set_Hourglass(false);
}

void frmAddIn::collect_Used(const std::string& project, VBComponent& component, UsedTexts& used) {
    const std::string name = component.Name();
    // The component's own texts, under the names the extraction stores them.
    for (const char* property : {"Tag", "Caption"})
        used.names.insert(QJ_Language::Database::get_ParameterComponent(project, name, {}, property));

    // The Translate calls of the code.
    skip_Errors([&] {
        // Every index that visit_TranslateCalls reports for a line marks its bit in used.reserved;
        // the line number is not needed here.
        scan_CodeLines(name, component.CodeModule(), [&](long, const std::string& text) {
            if (StopRequested_) throw SearchStopped{};
            visit_TranslateCalls(
                text, [&](std::int32_t n) { used.reserved.get(static_cast<std::uint32_t>(n)) = true; });
        });
    });

    // The texts of the controls, under the names the extraction stores them.
    if (!has_ControlTexts(component.Type())) return;
    // Only component types with control texts reach this point; a component without a designer
    // adds nothing further.
    skip_Errors([&] {
        Designer* designer = component.Designer();
        if (!designer) return;
        set_Visible(ProgressBar_sub, true);
        set_Max(ProgressBar_sub, static_cast<long>(designer->VBControls().Count()));
        long counter = 0;
        for (VBControl& control : designer->VBControls()) {
            // The counter starts at 0, so the bar shows the number of controls already finished.
            set_Value(ProgressBar_sub, counter++);
            port_.DoEvents();
            const std::string controlName = get_ControlName(control);
            for (Property& property : control.Properties()) {
                if (StopRequested_) throw SearchStopped{};
                skip_Errors([&] {
                    const std::string propertyName = property.Name();
                    if (!QJ_Language::Database::IncludeProperty(propertyName)) return;
                    // A property with no indices is read once. Its name counts as used only when
                    // the read succeeds and is_ValidValue accepts the value.
                    if (property.NumIndices() == 0) {
                        // An object (Font, Picture) is no text: tested, not thrown.
                        PropertyValue value;
                        if (skip_Errors([&] { value = property.Value(); }) && is_ValidValue(value))
                            used.names.insert(QJ_Language::Database::get_ParameterComponent(
                                project, name, controlName, propertyName));
                        return;
                    }
                    // An element's entry is used while the element exists.
                    for (int index = 0;; ++index) {
                        // Elements are probed from index 0 upward until a read fails. A list of
                        // three items yields names ending in "(0)", "(1)" and "(2)", and the
                        // failed read at 3 ends the loop.
                        if (!skip_Errors([&] { (void)property.IndexedValue(index); })) break;
                        used.names.insert(QJ_Language::Database::get_ParameterComponent(
                            project, name, controlName, propertyName + "(" + std::to_string(index) + ")"));
                    }
                });
            }
        }
        set_Visible(ProgressBar_sub, false);
    });
}

void frmAddIn::ButtonPlus_OrphansLan() {
    if (!port_.ask_YesNo("This process takes a while: do you wish to continue?",
                         "Confirmation request for .lan orphans", MessageIcon::Question))
        return;
    const std::string project = trim_Blanks(Text_ProjectName);
    if (project.empty()) {
        ShowPopUpMessage("Please type the project name!", 10, kPopUpNotice);
        return;
    }
    if (state_.db.record().LanguageFileName.empty()) {
        ShowPopUpMessage("Please open a lan file", 10, kPopUpNotice);
        return;
    }
    begin_Search();
    try {
        const std::vector<QJ_Language::indexes>& entries = state_.db.record().indexes;
        // With no entries n is -1: the bar's maximum is 0 and the testing loop does not run, but
        // the components are still collected.
        const long n = static_cast<long>(entries.size()) - 1;
        set_Max(ProgressBar_extraction, n + 1);

        // Every listed component, selected or not; one that the project no
        // longer has ends the search.
        UsedTexts used;
        // About one name per entry: the set never rehashes on the way.
        used.names.reserve(entries.size());
        // The used sets must be complete before any entry is tested, so every component is
        // collected first and the entries are tested afterwards.
        for (const ListItem& item : ListBox_Components.items) {
            const std::string name = item.Key;
            VBComponent& component = active_Project().VBComponents().Item(name);
            collect_Used(project, component, used);
            port_.DoEvents();
            if (StopRequested_) throw SearchStopped{};
        }

        std::string status;
        for (long i = 0; i <= n; ++i) {
            // A copy: the window's events may change the database meanwhile.
            const QJ_Language::indexes entry = state_.db.record().indexes[static_cast<std::size_t>(i)];
            set_Value(ProgressBar_extraction, i + 1);
            port_.DoEvents();
            // An entry named "#reserved" is used when its iniID was seen in a Translate call. Any
            // other entry is used when its name matches a property parameter name.
            const bool reserved = entry.Name == kReservedName;
            status = "Verifing strings ";
            status += reserved ? std::to_string(entry.iniID) : entry.Name;
            status += "...";
            set_Status(status);
            if (StopRequested_) throw SearchStopped{};
            const bool isUsed = reserved
                                    ? used.reserved.find(static_cast<std::uint32_t>(entry.iniID)) != nullptr
                                    : used.names.count(entry.Name) != 0;
            if (!isUsed) {
                if (reserved)
                    AddLocalLog("String " + std::to_string(entry.iniID) + " is never used into your project");
                else
                    AddLocalLog("String " + entry.Name + " is never used into your source code");
            }
            port_.DoEvents();
        }
    } catch (const SearchStopped&) {
        ShowPopUpMessage("Process aborted by user", 10, kPopUpNotice);
    } catch (const std::exception&) {
        // An error of the search itself ends it without a message.
    }
    end_Search();
}

// Only selected rows are scanned. No project name is needed, because each finding is logged with
// the active project's own name.
void frmAddIn::ButtonPlus_OrphansSourceCode() {
    if (state_.db.record().LanguageFileName.empty()) {
        ShowPopUpMessage("Please open a lan file", 10, kPopUpNotice);
        return;
    }
    begin_Search();
    try {
        set_Max(ProgressBar_extraction, static_cast<long>(ListBox_Components.ListCount()));
        for (std::size_t i = 0; i < ListBox_Components.ListCount(); ++i) {
            set_Value(ProgressBar_extraction, static_cast<long>(i + 1));
            port_.DoEvents();
            if (ListBox_Components.items[i].Selected) {
                const std::string name = ListBox_Components.items[i].Key;
                VBComponent& component = active_Project().VBComponents().Item(name);
                set_Status("Verifing strings from " + lower_Case(name) + "...");
                find_InvalidReferences(component);
            }
            port_.DoEvents();
            // Stop is checked only between components, because the code-line scan does not test
            // the flag, so a press takes effect once the current component is finished.
            if (StopRequested_) {
                ShowPopUpMessage("Process aborted by user", 10, kPopUpNotice);
                break;
            }
        }
    } catch (const std::exception&) {
    }
    end_Search();
}

void frmAddIn::scan_CodeLines(const std::string& name, CodeModule& module,
                              const std::function<void(long, const std::string&)>& visit) {
    // The number of lines is fixed here. The status line re-reads CountOfLines on every line, so
    // its total can differ from the number of lines actually visited.
    const long count = module.CountOfLines();
    set_Visible(ProgressBar_sub, true);
    set_Max(ProgressBar_sub, count);
    std::string status = "Looking for orphans from " + name + ".[source code] (";
    // head marks where the counter begins: each line cuts the status back to "...[source code] ("
    // and appends, for example, "12/340)".
    const std::size_t head = status.size();
    for (long line = 1; line <= count; ++line) {
        status.resize(head);
        status += std::to_string(line);
        status += '/';
        status += std::to_string(module.CountOfLines());
        status += ')';
        set_Status(status);
        // Events run before and after each visit, so the window stays responsive and Stop can be
        // pressed between lines.
        port_.DoEvents();
        set_Value(ProgressBar_sub, line);
        visit(line, module.Lines(line, 1));
        port_.DoEvents();
    }
    set_Visible(ProgressBar_sub, false);
}

void frmAddIn::find_InvalidReferences(VBComponent& component) {
    skip_Errors([&] {
        const std::string name = component.Name();
        std::string projectName;
        // If the project's name cannot be read it stays empty, and the log lines then begin with
        // ".".
        skip_Errors([&] { projectName = active_Project().Name(); });
        scan_CodeLines(name, component.CodeModule(), [&](long line, const std::string& text) {
            // After a quoted argument p jumps to its closing quote, so the text inside that
            // literal is never searched. After any other argument the search resumes one character
            // on.
            for (std::size_t p = text.find(kCallOpen); p != std::string::npos;
                 p = text.find(kCallOpen, p + 1)) {
                // Only a quoted literal argument names an index; any other
                // argument is passed over.
                std::size_t q1 = p + kCallOpen.size();
                while (q1 < text.size() && text[q1] == ' ') ++q1;
                if (q1 >= text.size() || text[q1] != '"') continue;
                const std::size_t q2 = text.find('"', q1 + 1);
                // Without a closing quote the end of the argument is unknown, so the exception
                // leaves the scan of this component.
                if (q2 == std::string::npos) throw std::runtime_error("unterminated Translate argument");
                std::string digits;
                const std::optional<std::int32_t> index =
                    leading_Number(std::string_view(text).substr(q1 + 1, q2 - q1 - 1), digits);
                // An index is invalid when it lies outside 32 bits or when the database lookup
                // returns iniID 0. For example, Translate("12") with no entry 12 is logged with "(
                // 12)".
                if (!index || state_.db.get_IndexBYindex(*index).iniID == 0)
                    AddLocalLog(projectName + "." + name + ".line(" + std::to_string(line) + "): " + text +
                                " contains an invalid reference ( " + digits + ")");
                p = q2;
            }
        });
    });
    // If the scan throws, scan_CodeLines never reaches the line that hides the sub bar, so it is
    // hidden here as well.
    set_Visible(ProgressBar_sub, false);
}

}  // namespace QJ_Language_AddIn
