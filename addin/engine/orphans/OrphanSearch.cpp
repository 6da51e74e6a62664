// The lan-file search reads the project once: it collects the Translate
// indexes of every code line and the parameter names of every control text,
// then tests each entry against those sets, so its cost is the project's
// size plus the entries', not their product.
#include "engine/orphans/OrphanSearch.h"

#include <QJ_Language/Codepage.h>
#include <QJ_Language/Database.h>

#include <cstdint>
#include <stdexcept>
#include <unordered_set>

#include "engine/ControlTexts.h"
#include "engine/SkipErrors.h"
#include "engine/TranslateCalls.h"
#include "engine/orphans/InvalidReference.h"
#include "engine/state/RunState.h"
#include "qj/HashTable.h"

namespace QJ_Language_AddIn {
using QJ_Language::lower_Case;
using QJ_Language::trim_Blanks;

namespace {

constexpr std::string_view kReservedName = "#reserved";

}  // namespace

// Raised inside a search when Stop was pressed.
struct OrphanSearch::Stopped {};

namespace {
// Raised inside a module's code search at a literal that is never closed:
// the rest of the module is not searched.
struct Unterminated {};
}  // namespace

struct OrphanSearch::UsedTexts {
    // The numbers of the Translate("N") calls: an entry's call names it by
    // its number written plainly, so no other text can match one.
    qj::FlatMap<bool> reserved;
    // Parameter names of control texts.
    std::unordered_set<std::string, qj::TextHash, qj::SameText> names;
};

OrphanSearch::OrphanSearch(RunState& state, FindingListener& listener) : state_(state), listener_(listener) {}

bool OrphanSearch::has_LanguageFile() {
    if (!state_.db.record().LanguageFileName.empty()) return true;
    state_.show_PopUp("Please open a lan file", 10, kPopUpNotice);
    return false;
}

void OrphanSearch::begin() {
    listener_.search_Started();
    state_.port.set_Hourglass(true);
    stop_requested_ = false;
    if (searching_) searching_(true);
}

void OrphanSearch::end() {
    state_.display.set_Visible(state_.display.sub(), false);
    if (searching_) searching_(false);
    state_.port.set_Hourglass(false);
}

void OrphanSearch::collect_Used(const std::string& project, VBComponent& component, UsedTexts& used) {
    RunDisplay& display = state_.display;
    const std::string name = component.Name();
    // The component's own texts, under the names the extraction stores them.
    for (const char* property : {"Tag", "Caption"})
        used.names.insert(QJ_Language::Database::get_ParameterComponent(project, name, {}, property));

    // The Translate calls of the code.
    skip_Errors([&] {
        scan_CodeLines(name, component.CodeModule(), [&](long, const std::string& text) {
            if (stop_requested_) throw Stopped{};
            visit_TranslateCalls(
                text, [&](std::int32_t n) { used.reserved.get(static_cast<std::uint32_t>(n)) = true; });
        });
    });

    // The texts of the controls, under the names the extraction stores them.
    if (!has_ControlTexts(component.Type())) return;
    skip_Errors([&] {
        Designer* designer = component.Designer();
        if (!designer) return;
        display.set_Visible(display.sub(), true);
        display.set_Max(display.sub(), static_cast<long>(designer->VBControls().Count()));
        long counter = 0;
        for (VBControl& control : designer->VBControls()) {
            display.set_Value(display.sub(), counter++);
            state_.port.DoEvents();
            const std::string controlName = get_ControlName(control);
            for (Property& property : control.Properties()) {
                if (stop_requested_) throw Stopped{};
                skip_Errors([&] {
                    const std::string propertyName = property.Name();
                    if (!QJ_Language::Database::IncludeProperty(propertyName)) return;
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
                        if (!skip_Errors([&] { (void)property.IndexedValue(index); })) break;
                        used.names.insert(QJ_Language::Database::get_ParameterComponent(
                            project, name, controlName, element_Name(propertyName, index)));
                    }
                });
            }
        }
        display.set_Visible(display.sub(), false);
    });
}

void OrphanSearch::find_UnusedEntries(const std::string& projectName,
                                      const std::vector<RunComponent>& components) {
    const std::string project = trim_Blanks(projectName);
    if (project.empty()) {
        state_.show_PopUp("Please type the project name!", 10, kPopUpNotice);
        return;
    }
    if (!has_LanguageFile()) return;
    RunDisplay& display = state_.display;
    begin();
    try {
        const std::vector<QJ_Language::indexes>& entries = state_.db.record().indexes;
        const long n = static_cast<long>(entries.size()) - 1;
        display.set_Max(display.extraction(), n + 1);

        UsedTexts used;
        // About one name per entry: the set never rehashes on the way.
        used.names.reserve(entries.size());
        for (const RunComponent& listed : components) {
            VBComponent& component = state_.active_Project().VBComponents().Item(listed.name);
            collect_Used(project, component, used);
            state_.port.DoEvents();
            if (stop_requested_) throw Stopped{};
        }

        std::string status;
        for (long i = 0; i <= n; ++i) {
            // A copy: the window's events may change the database meanwhile.
            const QJ_Language::indexes entry = state_.db.record().indexes[static_cast<std::size_t>(i)];
            display.set_Value(display.extraction(), i + 1);
            state_.port.DoEvents();
            const bool reserved = entry.Name == kReservedName;
            status = "Verifing strings ";
            status += reserved ? std::to_string(entry.iniID) : entry.Name;
            status += "...";
            display.set_Status(status);
            if (stop_requested_) throw Stopped{};
            const bool isUsed = reserved
                                    ? used.reserved.find(static_cast<std::uint32_t>(entry.iniID)) != nullptr
                                    : used.names.count(entry.Name) != 0;
            if (!isUsed) listener_.unused_Entry({entry.iniID, entry.Name});
            state_.port.DoEvents();
        }
    } catch (const Stopped&) {
        state_.show_PopUp("Process aborted by user", 10, kPopUpNotice);
    } catch (const std::exception&) {
        // An error of the search itself ends it without a message.
    }
    end();
}

void OrphanSearch::find_InvalidReferences(const std::vector<RunComponent>& components) {
    if (!has_LanguageFile()) return;
    RunDisplay& display = state_.display;
    begin();
    try {
        display.set_Max(display.extraction(), static_cast<long>(components.size()));
        for (std::size_t i = 0; i < components.size(); ++i) {
            display.set_Value(display.extraction(), static_cast<long>(i + 1));
            state_.port.DoEvents();
            if (components[i].selected) {
                VBComponent& component = state_.active_Project().VBComponents().Item(components[i].name);
                display.set_Status("Verifing strings from " + lower_Case(components[i].name) + "...");
                find_InvalidReferences(component);
            }
            state_.port.DoEvents();
            if (stop_requested_) {
                state_.show_PopUp("Process aborted by user", 10, kPopUpNotice);
                break;
            }
        }
    } catch (const std::exception&) {
    }
    end();
}

void OrphanSearch::scan_CodeLines(const std::string& name, CodeModule& module,
                                  const std::function<void(long, const std::string&)>& visit) {
    RunDisplay& display = state_.display;
    const long count = module.CountOfLines();
    display.set_Visible(display.sub(), true);
    display.set_Max(display.sub(), count);
    std::string status = "Looking for orphans from " + name + ".[source code] (";
    const std::size_t head = status.size();
    for (long line = 1; line <= count; ++line) {
        status.resize(head);
        status += std::to_string(line);
        status += '/';
        status += std::to_string(module.CountOfLines());
        status += ')';
        display.set_Status(status);
        state_.port.DoEvents();
        display.set_Value(display.sub(), line);
        visit(line, module.Lines(line, 1));
        state_.port.DoEvents();
    }
    display.set_Visible(display.sub(), false);
}

void OrphanSearch::find_InvalidReferences(VBComponent& component) {
    skip_Errors([&] {
        const std::string name = component.Name();
        std::string projectName;
        skip_Errors([&] { projectName = state_.active_Project().Name(); });
        try {
            scan_CodeLines(name, component.CodeModule(), [&](long line, const std::string& text) {
                const LineReferences refs = literal_References(text);
                for (const LiteralReference& call : refs.calls)
                    if (!call.index || state_.db.get_IndexBYindex(*call.index).iniID == 0)
                        listener_.invalid_Reference({projectName, name, line, text, call.digits});
                if (refs.unterminated) throw Unterminated{};
            });
        } catch (const Unterminated&) {
        }
    });
    state_.display.set_Visible(state_.display.sub(), false);
}

}  // namespace QJ_Language_AddIn
