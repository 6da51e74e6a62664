/*
 * Opens a VB6 project or group file into a Vb6Environment that holds one Vb6Project per project,
 * and passes environment-wide operations on to those projects. open reads the file once and uses
 * is_Group to decide whether it is a group, then makes either one project or one per group member,
 * and picks the active one. The group file's bytes are kept, so files() and save_Copy include the
 * group file itself. Component operations first check through own_Component that the component
 * belongs to this environment.
 */
#include "environment/vb6/Vb6Environment.h"

#include <QJ_Language/Codepage.h>

#include "environment/Errors.h"
#include "environment/Names.h"
#include "environment/vb6/VbFileRead.h"
#include "qj/FileIO.h"
#include "qj/PathText.h"

namespace QJ_Language_AddIn {

std::unique_ptr<FileEnvironment> FileEnvironment::open(
    const std::string& file, std::shared_ptr<const QJ_Language::Codepage> codepage) {
    return vb6::Vb6Environment::open(file, std::move(codepage));
}

std::vector<std::string> FileEnvironment::text_Files(const std::string& file,
                                                     std::shared_ptr<const QJ_Language::Codepage> codepage) {
    return vb6::Vb6Environment::text_Files(file, std::move(codepage));
}

namespace vb6 {
namespace fs = std::filesystem;

namespace {

bool is_Group(const fs::path& path, std::string_view bytes) {
    // Content starting with "VBGROUP" in any case is a group. Otherwise a .vbg extension decides,
    // unless the content starts with "Type=": "x.vbg" beginning "Type=Exe" opens as a project.
    return qj::starts_WithNoCase(bytes, "VBGROUP") ||
           (!qj::starts_WithNoCase(bytes, "Type=") && qj::equals_NoCase(qj::text_Of(path.extension()), ".vbg"));
}

struct GroupMember {
    fs::path file;
    bool startup = false;
};

// The projects a group file names, in its order; a line naming no file is
// told to `missing`.
std::vector<GroupMember> group_Members(const fs::path& path, std::string_view bytes,
                                       const QJ_Language::Codepage& codepage,
                                       std::vector<std::string>* missing) {
    const ProjectFile vbg = ProjectFile::parse(bytes);
    PathResolver paths;
    std::vector<GroupMember> out;
    for (std::size_t i = 0; i < vbg.line_Count(); ++i) {
        const std::string_view l = vbg.line(i);
        const std::size_t eq = l.find('=');
        if (eq == std::string_view::npos) continue;
        // Only Project and StartupProject keys count, in any case and with spaces and tabs
        // trimmed; other lines are skipped.
        const std::string_view key = qj::trim_SpacesAndTabs(l.substr(0, eq));
        const bool startup = qj::equals_NoCase(key, "StartupProject");
        if (!startup && !qj::equals_NoCase(key, "Project")) continue;
        // The value is unquoted, decoded with the codepage and resolved against the group file's
        // folder.
        const std::string written = codepage.decode(unquote(l.substr(eq + 1)));
        auto resolved = paths.resolve(path.parent_path(), written);
        if (!resolved) {
            if (missing)
                missing->push_back(qj::text_Of(path) + ": " + std::string(key) + "=" + written +
                                   ": file not found");
            continue;
        }
        out.push_back({std::move(*resolved), startup});
    }
    return out;
}

}  // namespace

Vb6Environment::Vb6Environment() = default;
Vb6Environment::~Vb6Environment() = default;

std::unique_ptr<Vb6Environment> Vb6Environment::open(const std::string& file,
                                                     std::shared_ptr<const QJ_Language::Codepage> codepage) {
    if (!codepage) codepage = QJ_Language::Codepage::current();
    auto env = std::make_unique<Vb6Environment>();
    // An absolute, normalised path gives save_Copy a consistent root to compute relative paths
    // from.
    const fs::path path = fs::absolute(qj::path_Of(file)).lexically_normal();
    auto bytes = read_ProjectFile(path);
    if (!bytes) raise_Failure(kErrLoadingFile, bytes.error());
    env->file_ = path;
    if (!is_Group(path, *bytes)) {
        // For a single project, an error opening it propagates to the caller, unlike a group
        // member's.
        env->projects_.push_back(std::make_unique<Vb6Project>(*env, path, codepage));
        env->active_ = env->projects_.front().get();
        return env;
    }
    env->open_Group(path, *bytes, codepage);
    // Non-empty group_bytes_ marks a group for files() and save_Copy.
    env->group_bytes_ = std::move(*bytes);
    return env;
}

std::vector<std::string> Vb6Environment::text_Files(const std::string& file,
                                                    std::shared_ptr<const QJ_Language::Codepage> codepage) {
    if (!codepage) codepage = QJ_Language::Codepage::current();
    const fs::path path = fs::absolute(qj::path_Of(file)).lexically_normal();
    std::vector<std::string> out;
    auto bytes = read_ProjectFile(path);
    // An unreadable file yields an empty list instead of an error, and group members that cannot
    // be found are skipped without a report.
    if (!bytes) return out;
    if (!is_Group(path, *bytes)) {
        Vb6Project::list_TextFiles(path, *codepage, out);
        return out;
    }
    for (const GroupMember& m : group_Members(path, *bytes, *codepage, nullptr))
        Vb6Project::list_TextFiles(m.file, *codepage, out);
    return out;
}

void Vb6Environment::open_Group(const fs::path& path, std::string_view bytes,
                                const std::shared_ptr<const QJ_Language::Codepage>& codepage) {
    for (const GroupMember& m : group_Members(path, bytes, *codepage, &warnings_)) {
        try {
            projects_.push_back(std::make_unique<Vb6Project>(*this, m.file, codepage));
        } catch (const QJ_Language::Error& e) {
            // A member that fails to open becomes a warning, and the rest of the group still
            // opens.
            warnings_.push_back(e.what());
            continue;
        }
        // If several lines are StartupProject, the last one that opened wins.
        if (m.startup) active_ = projects_.back().get();
    }
    // Without a startup project the first opened one is active; if none opened, active_ stays
    // null.
    if (!active_ && !projects_.empty()) active_ = projects_.front().get();
}

VBProject* Vb6Environment::Find(std::string_view name) {
    for (auto& p : projects_)
        if (equal_Names(p->Name(), name)) return p.get();
    return nullptr;
}

std::vector<std::string> Vb6Environment::warnings() const {
    std::vector<std::string> out = warnings_;
    // The environment's own warnings come first, then each project's in group order.
    for (const auto& p : projects_) out.insert(out.end(), p->warnings().begin(), p->warnings().end());
    return out;
}

std::vector<std::string> Vb6Environment::files() {
    std::vector<std::string> out;
    if (!group_bytes_.empty()) out.push_back(file_.string());
    for (auto& p : projects_)
        for (const fs::path& f : p->files()) out.push_back(f.string());
    return out;
}

void Vb6Environment::load_Designers() {
    for (auto& p : projects_) p->load_Designers();
}

Vb6Component& Vb6Environment::own_Component(VBComponent& component) {
    auto* c = dynamic_cast<Vb6Component*>(&component);
    // The cast rejects other implementations, and the VBE comparison rejects components of another
    // open environment.
    if (!c || &c->Project().VBE() != this)
        raise_Error(QJ_Language::kErrInvalidCall,
                    "component '" + component.Name() + "' is not of this environment");
    return *c;
}

void Vb6Environment::set_Aside(VBComponent& component) {
    Vb6Component& c = own_Component(component);
    static_cast<Vb6Project&>(c.Project()).set_Aside(c);
}

ComponentFile Vb6Environment::component_File(VBComponent& component) {
    Vb6Component* c = &own_Component(component);
    ComponentFile f;
    f.written_path = c->written_Path();
    f.path = qj::text_Of(c->path());
    // text() reads a set-aside component back in; a component without text leaves designer_class
    // and not_writable empty.
    if (const ModuleText* t = c->text()) {
        f.designer_class = std::string(t->top_Class());
        if (t->problem()) f.not_writable = t->problem()->message;
    }
    return f;
}

std::vector<SavedProject> Vb6Environment::save() {
    std::vector<SavedProject> out;
    for (auto& p : projects_) {
        // Each project saves on its own, so one project's refused files leave the others' saves in
        // place.
        Vb6Project::SaveResult r = p->save();
        out.push_back({p->FileName(), r.written, std::move(r.not_written)});
    }
    return out;
}

std::vector<SavedProject> Vb6Environment::save_Copy(const std::string& folder) {
    const fs::path root = file_.parent_path();
    const fs::path copy = fs::absolute(qj::path_Of(folder)).lexically_normal();
    std::error_code ec;
    // On an error, such as a copy folder that does not exist yet, equivalent returns false and the
    // copy goes ahead.
    if (fs::equivalent(root, copy, ec))
        raise_Error(QJ_Language::kErrPathAccess,
                    qj::text_Of(copy) + ": the copy would replace the project itself; name another folder");
    // Everything goes into one batch: a refused file leaves the copy unwritten.
    qj::AtomicWriteBatch batch;
    std::vector<SavedProject> out;
    if (!group_bytes_.empty()) {
        fs::create_directories(copy, ec);
        const auto ok = batch.add(qj::text_Of(copy / file_.filename()), group_bytes_);
        if (!ok) raise_Failure(QJ_Language::kErrPathAccess, ok.error());
        // The group file counts as one written file.
        out.push_back({qj::text_Of(copy / file_.filename()), 1, {}});
    }
    for (auto& p : projects_) {
        // The project file keeps its place relative to the original folder: root /a, project
        // /a/sub/p.vbp and copy /c give /c/sub/p.vbp.
        const fs::path target = copy / qj::path_Of(p->FileName()).lexically_relative(root);
        out.push_back({qj::text_Of(target.lexically_normal()), p->copy_Into(batch, root, copy), {}});
    }
    // Nothing reaches its target before the commit; if the commit fails, it raises and no result
    // is returned.
    const auto committed = batch.commit();
    if (!committed) raise_Failure(QJ_Language::kErrPathAccess, committed.error());
    return out;
}

}  // namespace vb6
}  // namespace QJ_Language_AddIn
