/*
 * Implements the host model: opening and saving projects through HostEnvironment, connecting
 * add-ins named in AddInRegistry through AddInLibrary, and clicking Add-Ins menu entries.
 * connected_ maps each ProgID to its live instance and connect mode. While connected_ is not
 * empty, projects replaced or closed stay in memory, and the last disconnection frees them.
 * shut_Down runs once, at the latest from the destructor: it records in the registry which add-ins
 * are connected, then disconnects each. Calls into add-in code go through call_AddIn, and their
 * failures reach port_ as messages.
 */
#include "HostModel.h"

#include <QJ_Language/Codepage.h>
#include <QJ_Language/Error.h>

#include <exception>
#include <filesystem>

#include "AddInLibrary.h"

namespace qjvbhost {

using namespace QJ_Language_AddIn;
namespace fs = std::filesystem;

HostModel::HostModel(HostPort& port, AddInRegistry registry) : port_(port), registry_(std::move(registry)) {
    // Project changes arrive through the environment and are passed on to listener_.
    environment_.set_Listener(this);
}

HostModel::~HostModel() {
    shut_Down();
    // Detached only after shut_Down, since add-ins disconnecting there may still change projects.
    environment_.set_Listener(nullptr);
}

// --- projects -------------------------------------------------------------------------

void HostModel::open_Project(const std::string& file) {
    std::unique_ptr<FileEnvironment> files = FileEnvironment::open(file, QJ_Language::Codepage::current());
    // The new file environment is checked before set_Files, so a failed open leaves the current
    // projects in place.
    if (!files->ActiveVBProject())
        throw QJ_Language::Error(QJ_Language::kErrFileNotFound, file + ": no project could be opened");
    // Every designer now, so that its problems are among the warnings.
    files->load_Designers();
    environment_.set_Files(std::move(files));
    // With no add-in connected nothing can hold the replaced projects, so they are freed at once.
    if (connected_.empty()) environment_.release_Closed();
    std::error_code ec;
    const fs::path absolute = fs::absolute(file, ec);
    // On a path error the name is kept as given; otherwise, for example, "sub/../a.vbp" becomes
    // "<current folder>/a.vbp".
    file_ = ec ? file : absolute.lexically_normal().string();
}

void HostModel::close_Project() {
    environment_.close_Files();
    if (connected_.empty()) environment_.release_Closed();
    file_.clear();
}

std::vector<std::string> HostModel::warnings() const {
    return has_Project() ? environment_.files()->warnings() : std::vector<std::string>{};
}

bool HostModel::modified() const {
    if (!has_Project()) return false;
    for (VBProject& p : environment_.files()->VBProjects())
        if (!p.Saved()) return true;
    return false;
}

std::string HostModel::window_Title() const {
    if (!has_Project()) return kHostTitle;
    // Example: "/p/Invoice.vbp" with unsaved changes gives "Invoice.vbp* - qjvbhost".
    return fs::path(file_).filename().string() + (modified() ? "*" : "") + " - " + kHostTitle;
}

std::vector<std::string> HostModel::save() {
    std::vector<std::string> refused;
    if (!has_Project()) return refused;
    for (SavedProject& saved : environment_.files()->save())
        for (const QJ_Language::Failure& why : saved.not_written) refused.push_back(why.describe());
    return refused;
}

bool HostModel::confirm_Close() {
    if (!modified()) return true;
    switch (port_.ask_SaveChanges(fs::path(file_).filename().string())) {
        case SaveAnswer::Cancel:
            return false;
        case SaveAnswer::Discard:
            return true;
        case SaveAnswer::Save:
            // Only Save falls through to the saving below.
            break;
    }
    try {
        const std::vector<std::string> refused = save();
        if (!refused.empty()) {
            std::string text = "Some files were not saved:";
            for (const std::string& why : refused) text += "\n" + why;
            port_.show_Message(text, "", Icon::Exclamation);
        }
        // Refused files still let the project close; only an exception from save keeps it open.
        return true;
    } catch (const std::exception& e) {
        port_.show_Message(std::string("The project could not be saved: ") + e.what(), "", Icon::Critical);
        return false;
    }
}

// --- add-ins ----------------------------------------------------------------------------

bool HostModel::is_Connected(const std::string& ProgID) const {
    return connected_.count(ProgID) != 0;
}

std::optional<int> HostModel::connect_Mode(const std::string& ProgID) const {
    const auto it = connected_.find(ProgID);
    if (it == connected_.end()) return std::nullopt;
    return it->second.mode;
}

bool HostModel::connect_AddIn(const std::string& ProgID, int ConnectMode) {
    if (is_Connected(ProgID)) return true;
    const std::optional<RegisteredAddIn> entry = registry_.find(ProgID);
    if (!entry) {
        port_.show_Message("The add-in " + ProgID + " is not registered in " + registry_.file(), "",
                           Icon::Critical);
        return false;
    }
    try {
        // The entry exists before OnConnection runs, so an add-in reaching back into the host
        // during its connection already counts as connected, with its mode set.
        Connection& c = connected_[ProgID];
        c.mode = ConnectMode;
        c.instance = create_AddIn(entry->Library, port_);
        call_AddIn(entry->Library, [&] { c.instance->OnConnection(environment_, ConnectMode); });
        return true;
    } catch (const std::exception& e) {
        // Neither a library that did not load nor an add-in whose connection
        // failed counts as connected; the latter takes back what it added.
        if (const auto it = connected_.find(ProgID); it != connected_.end() && it->second.instance)
            disconnect_AddIn(ProgID, kRemoveUserClosed);
        else
            connected_.erase(ProgID);
        port_.show_Message("The add-in " + entry->DisplayName + " could not be loaded: " + e.what(), "",
                           Icon::Critical);
        return false;
    }
}

void HostModel::disconnect_AddIn(const std::string& ProgID, int RemoveMode) {
    const auto it = connected_.find(ProgID);
    if (it == connected_.end()) return;
    // Out of the list first: a disconnection that reaches back into the host
    // finds the add-in gone.
    std::unique_ptr<AddInInstance> instance = std::move(it->second.instance);
    connected_.erase(it);
    try {
        // A failing disconnection handler only produces a message; the instance is released either
        // way.
        call_AddIn(ProgID, [&] { instance->OnDisconnection(RemoveMode); });
    } catch (const std::exception& e) {
        port_.show_Message("The add-in " + ProgID + " failed to disconnect: " + e.what(), "",
                           Icon::Exclamation);
    }
    // The add-in is destroyed before closed projects are freed, so it never outlives projects it
    // may still point to.
    instance.reset();
    // No add-in is left to hold a project closed meanwhile.
    if (connected_.empty()) environment_.release_Closed();
}

void HostModel::set_LoadBehavior(const std::string& ProgID, int LoadBehavior) {
    try {
        registry_.set_LoadBehavior(ProgID, LoadBehavior);
    } catch (const std::exception& e) {
        port_.show_Message(e.what(), "", Icon::Critical);
    }
}

void HostModel::connect_StartupAddIns() {
    // Said once, at the start: the registry is then read as holding no add-ins.
    if (const std::string problem = registry_.problem(); !problem.empty()) {
        port_.show_Message(problem + ". No add-in is loaded from it, and it is left as it is.", "",
                           Icon::Exclamation);
        return;
    }
    for (const RegisteredAddIn& e : registry_.entries())
        if (e.LoadBehavior == kLoadAtStartup) connect_AddIn(e.ProgID, 1);
}

void HostModel::connect_RememberedAddIns() {
    for (const RegisteredAddIn& e : registry_.entries())
        if (e.Loaded && e.LoadBehavior != kLoadAtStartup) connect_AddIn(e.ProgID, 0);
}

void HostModel::shut_Down() {
    // The destructor calls this again after an explicit shut-down; the flag makes that second call
    // do nothing.
    if (shut_down_) return;
    shut_down_ = true;
    for (const RegisteredAddIn& e : registry_.entries()) {
        const bool loaded = is_Connected(e.ProgID);
        // Only entries whose Loaded value differs are written, so an unchanged registry file is
        // not rewritten.
        if (loaded == e.Loaded) continue;
        try {
            registry_.set_Loaded(e.ProgID, loaded);
        } catch (const std::exception&) {
            // Closing goes on; the next start loads what the registry still says.
        }
    }
    while (!connected_.empty()) disconnect_AddIn(connected_.begin()->first, kRemoveHostShutdown);
}

// --- the Add-Ins menu ------------------------------------------------------------------------

std::vector<CommandBarControl*> HostModel::menu_Entries() {
    std::vector<CommandBarControl*> out;
    // Without a kAddInsBar bar the list is empty.
    if (CommandBar* bar = environment_.CommandBars().Find(kAddInsBar))
        for (CommandBarControl& c : bar->Controls()) out.push_back(&c);
    return out;
}

void HostModel::click(CommandBarControl& entry) {
    try {
        // The caption names the entry in the error call_AddIn makes of a thrown value of unknown
        // type.
        call_AddIn(entry.Caption(), [&] { entry.Execute(); });
    } catch (const std::exception& e) {
        port_.show_Message(e.what(), "", Icon::Critical);
    }
}

}  // namespace qjvbhost
