/*
 * Loads a VB6 project file into a component list, then saves or copies it. The constructor parses
 * the project file, reads its references, and turns each member line into a Vb6Component. A
 * component is named from its Attribute VB_Name, else from the member line's name, else from the
 * file's stem. Missing or unreadable component files become warnings, but an unreadable project
 * file raises. save() stages changed files in one AtomicWriteBatch, commits it, and only then
 * marks components saved. by_name_ keeps the first component of each name_Key and must follow
 * every rename.
 */
#include "environment/vb6/Vb6Project.h"

#include <QJ_Language/Codepage.h>
#include <QJ_Language/Error.h>

#include <algorithm>
#include <system_error>

#include "environment/Errors.h"
#include "environment/Names.h"
#include "environment/vb6/Vb6Component.h"
#include "environment/vb6/VbFileRead.h"
#include "qj/FileIO.h"
#include "qj/PathText.h"

namespace QJ_Language_AddIn::vb6 {
namespace fs = std::filesystem;

namespace {

// Matches the member line's key against each kComponentTypes entry, ignoring case. Entries with an
// empty project_key are skipped, so they never match, and a key with no match yields nullopt.
std::optional<ComponentType> type_Of_Key(std::string_view key) {
    for (const ComponentTypeFacts& facts : kComponentTypes)
        if (!facts.project_key.empty() && qj::equals_NoCase(key, facts.project_key)) return facts.type;
    return std::nullopt;
}

// Splits on either backslash or slash, so "Forms\Main.frm" gives "Main.frm". A path with no
// separator comes back whole.
std::string leaf_Of(std::string_view windows_path) {
    const std::size_t cut = windows_path.find_last_of("\\/");
    return std::string(cut == std::string_view::npos ? windows_path : windows_path.substr(cut + 1));
}

// Drops only the last extension, so "a.b.bas" gives "a.b". The dot > 0 test keeps a name like
// ".bas" as it is instead of emptying it.
std::string stem_Of(std::string_view windows_path) {
    std::string leaf = leaf_Of(windows_path);
    const std::size_t dot = leaf.rfind('.');
    if (dot != std::string::npos && dot > 0) leaf.resize(dot);
    return leaf;
}

// The side file that goes with a designer file (.frm -> .frx, ...), or nullptr.
const char* side_Extension(const fs::path& file) {
    // The extension is matched ignoring case, so "Main.FRM" gives ".frx".
    static constexpr std::pair<std::string_view, const char*> kSides[] = {
        {".frm", ".frx"}, {".ctl", ".ctx"}, {".pag", ".pgx"}, {".dob", ".dox"}, {".dsr", ".dsx"}};
    const std::string ext = qj::text_Of(file.extension());
    for (const auto& [designer, side] : kSides)
        if (qj::equals_NoCase(ext, designer)) return side;
    return nullptr;
}

// A project file's member line as a component: its type by the key and its
// path as written (decoded), with the file on disk it names when one exists.
struct MemberFile {
    ComponentType type;
    std::string written;
    std::optional<fs::path> file;
};
// Returns nullopt when the key names no component type. The file stays unset when the resolver
// finds nothing or the path is a directory. If is_directory fails, it returns false, so the
// resolved file is kept.
std::optional<MemberFile> member_File(const ProjectMember& m, const fs::path& folder, PathResolver& paths,
                                      const QJ_Language::Codepage& codepage) {
    const auto type = type_Of_Key(m.key);
    if (!type) return std::nullopt;
    MemberFile f{*type, codepage.decode(m.path), std::nullopt};
    f.file = paths.resolve(folder, f.written);
    std::error_code ec;
    if (f.file && fs::is_directory(*f.file, ec)) f.file.reset();
    return f;
}

}  // namespace

void Vb6Project::list_TextFiles(const fs::path& file, const QJ_Language::Codepage& codepage,
                                std::vector<std::string>& out) {
    // Made absolute and normalized so that parent_path() is the project's folder even for a
    // relative argument.
    const fs::path vbp = fs::absolute(file).lexically_normal();
    auto bytes = read_ProjectFile(vbp);
    // An unreadable project file appends nothing and raises nothing, unlike the constructor.
    if (!bytes) return;
    PathResolver paths;
    const ProjectFile project = ProjectFile::parse(*bytes);
    for (const ProjectMember& m : project.members()) {
        const auto f = member_File(m, vbp.parent_path(), paths, codepage);
        // Only members whose file was found and whose type has a code module are listed;
        // designer-only types and missing files are left out.
        if (f && f->file && has_CodeModuleType(f->type)) out.push_back(qj::text_Of(*f->file));
    }
}

Vb6Project::Vb6Project(::QJ_Language_AddIn::VBE& env, const fs::path& file,
                       std::shared_ptr<const QJ_Language::Codepage> codepage)
    : env_(env), file_(fs::absolute(file).lexically_normal()), codepage_(std::move(codepage)) {
    // A null codepage falls back to Codepage::current(), so codepage_ is never null after this
    // line.
    if (!codepage_) codepage_ = QJ_Language::Codepage::current();
    folder_ = file_.parent_path();
    auto bytes = read_ProjectFile(file_);
    if (!bytes) raise_Failure(kErrLoadingFile, bytes.error());
    vbp_ = ProjectFile::parse(*bytes);
    // The bytes on disk are kept so that save() can skip rewriting a project file whose output is
    // unchanged.
    vbp_bytes_ = std::move(*bytes);
    const auto name = vbp_.value("Name");
    // The Name value is unquoted and then decoded; "Project1" is used when the line is absent.
    name_ = name ? codepage_->decode(unquote(*name)) : std::string("Project1");
    load_References();
    components_.reserve(vbp_.members().size());
    // Each member's index is passed on so that its component can point back to its line, for
    // renames and SaveAs path rewrites.
    for (std::size_t i = 0; i < vbp_.members().size(); ++i) load_Component(i);
}

void Vb6Project::load_References() {
    // A reference added goes into the project file's lines, written by the next save.
    references_ = std::make_unique<ReferenceList>(owner_Name(), [this](const ListedReference& r) {
        vbp_.add_Reference(reference_Value({r.guid, r.major, r.minor, r.locale, codepage_->encode(r.path),
                                            codepage_->encode(r.description)}));
        changed();
    });
    // Each Reference= value is parsed and its text fields are decoded through the project's
    // codepage.
    for (const std::string& value : vbp_.values("Reference")) {
        const ReferenceFields f = parse_Reference(value);
        ListedReference r;
        r.guid = codepage_->decode(f.guid);
        r.major = f.major;
        r.minor = f.minor;
        r.locale = f.locale;
        r.path = codepage_->decode(f.path);
        r.description = codepage_->decode(f.description);
        references_->append(std::move(r));
    }
}

Vb6Project::~Vb6Project() = default;

void Vb6Project::load_Component(std::size_t mi) {
    const ProjectMember& m = vbp_.members()[mi];
    const auto member = member_File(m, folder_, paths_, *codepage_);
    // Member lines that are not components are skipped without a warning.
    if (!member) return;
    ComponentType type = member->type;
    const std::string& written = member->written;
    // A missing file gives a warning and no component, but its member line stays in vbp_, so a
    // save writes it back unchanged.
    if (!member->file) {
        warn(qj::text_Of(file_) + ": " + m.key + "=" + written + ": file not found");
        return;
    }
    const fs::path& resolved = *member->file;
    std::unique_ptr<Vb6Component> c;
    // A type without a code module is named from the leaf of its written path, and its file is not
    // read.
    if (!has_CodeModuleType(type)) {
        c = std::make_unique<Vb6Component>(*this, type, leaf_Of(written));
    } else {
        auto bytes = read_SourceFile(resolved);
        if (!bytes) {
            warn(bytes.error().describe());
            return;
        }
        const std::string shown = qj::text_Of(resolved);
        ModuleText t = ModuleText::parse(std::move(*bytes), shown);
        std::string name;
        if (const auto vb_name = t.vb_Name()) {
            name = codepage_->decode(*vb_name);
        } else {
            // Example: member "Module=Util; Mods\Util.bas" without VB_Name gives "Util". With an
            // empty member name, "Mods\Tools.bas" gives "Tools".
            name = !m.name.empty() ? codepage_->decode(m.name) : stem_Of(written);
            // The missing-name warning is given only when the text has no problem, since that
            // problem is reported on the next line.
            if (!t.problem()) warn(shown + ": no Attribute VB_Name; the component is named " + name);
        }
        if (t.problem()) warn(t.problem()->describe());
        // A .frm whose top class is VB.MDIForm (any case) is loaded as VBMDIForm.
        if (type == ComponentType::VBForm && qj::equals_NoCase(t.top_Class(), "VB.MDIForm"))
            type = ComponentType::VBMDIForm;
        c = std::make_unique<Vb6Component>(*this, type, std::move(name));
        c->attach_Text(std::move(t));
    }
    c->place(resolved, written, mi);
    // On a duplicate name the first component keeps the map entry. The later one is still listed,
    // but Find never returns it.
    if (!by_name_.emplace(name_Key(c->Name()), c.get()).second)
        warn(qj::text_Of(c->path()) + ": a component named " + c->Name() + " is already in the project");
    components_.push_back(std::move(c));
}

void Vb6Project::load_Designers() {
    for (auto& c : components_) c->load_Designer();
}

VBComponent* Vb6Project::item(std::size_t index) {
    return index < components_.size() ? components_[index].get() : nullptr;
}

VBComponent* Vb6Project::Find(std::string_view name) {
    auto it = by_name_.find(name_Key(name));
    return it == by_name_.end() ? nullptr : it->second;
}

VBComponent& Vb6Project::Add(ComponentType type) {
    // Only StdModule can be added; other types raise kErrInvalidCall with their type number.
    if (type != ComponentType::StdModule)
        raise_Error(QJ_Language::kErrInvalidCall,
                    "VBComponents.Add: only standard modules (type 1) can be added, not type " +
                        std::to_string(type_Number(type)));
    std::string name;
    // Takes the first free ModuleN from 1: with Module1 and Module2 present, this gives Module3.
    for (int n = 1;; ++n) {
        name = "Module" + std::to_string(n);
        if (!Find(name)) break;
    }
    auto c = std::make_unique<Vb6Component>(*this, type, name);
    // A new module has no member line or path until place_NewModules runs at save.
    c->mark_New();
    // The text starts as just the VB_Name line, ending with the project file's own line ending.
    c->attach_Text(
        ModuleText::parse("Attribute VB_Name = \"" + name + "\"" + std::string(eol_Bytes(vbp_.eol())), name));
    by_name_.emplace(name_Key(name), c.get());
    components_.push_back(std::move(c));
    changed();
    return *components_.back();
}

void Vb6Project::renamed(Vb6Component& c, const std::string& old, const std::string& bytes) {
    // SIZE_MAX means the component has no member line yet. Only keys that carry both name and path
    // get the name rewritten.
    if (c.member() != SIZE_MAX && ProjectFile::has_NameAndPath(vbp_.members()[c.member()].key))
        vbp_.set_MemberName(c.member(), bytes);
    auto it = by_name_.find(name_Key(old));
    // The old entry is erased only if it points at this component, so another component of that
    // old name keeps its entry.
    if (it != by_name_.end() && it->second == &c) by_name_.erase(it);
    // operator[] overwrites, so the renamed component takes the new name's entry even from an
    // earlier holder.
    by_name_[name_Key(c.Name())] = &c;
    changed();
}

fs::path Vb6Project::new_ModulePath(const std::string& name) {
    // Never overwrite a file the project does not own.
    paths_.clear();
    // Takes the first leaf the resolver cannot find: for "Module1" it tries Module1.bas, then
    // Module11.bas, then Module12.bas.
    for (int n = 0;; ++n) {
        const std::string leaf = name + (n ? std::to_string(n) : std::string()) + ".bas";
        if (!paths_.resolve(folder_, leaf)) return folder_ / qj::path_Of(leaf);
    }
}

void Vb6Project::place_NewModules() {
    for (auto& c : components_) {
        // Skips modules already placed, so a save retried after a failure adds no second member
        // line.
        if (!c->is_New() || c->member() != SIZE_MAX) continue;
        const fs::path path = new_ModulePath(c->Name());
        const std::string written = qj::text_Of(path.filename());
        const std::size_t member =
            vbp_.add_Member("Module", codepage_->encode(c->Name()), codepage_->encode(written));
        c->place(path, written, member);
    }
}

Vb6Project::SaveResult Vb6Project::save() {
    // New modules are placed first, so their member lines are in vbp_ before vbp_.write() below.
    place_NewModules();
    // All files are written to temporaries first and flushed with one sync:
    // a failure before the renames leaves every file of the project as it was.
    // Components set aside are in the batch already.
    if (!pending_) pending_ = std::make_unique<qj::AtomicWriteBatch>();
    qj::AtomicWriteBatch& batch = *pending_;
    std::vector<Vb6Component*> written;
    std::vector<Vb6Component*> same;
    SaveResult result;
    // A failed save keeps the batch: what it could not put in place stays
    // pending there (components set aside read back from it), and the next
    // save commits it again.
    auto add = [&](const fs::path& path, std::string_view bytes) {
        const auto ok = batch.add(qj::text_Of(path), bytes);
        if (!ok) raise_Failure(QJ_Language::kErrPathAccess, ok.error());
    };
    for (auto& c : components_) {
        // A component set aside already has its bytes in the batch; it is counted as written
        // without being staged again.
        if (c->staged_AsIs()) {
            written.push_back(c.get());
            continue;
        }
        if (!c->has_Text()) continue;
        // A file that did not read whole, or not as a file of its kind, is
        // never written (edits to it are refused, so it is never changed).
        const bool changed = c->unsaved();
        // A refused component becomes a Failure in not_written rather than an exception, and the
        // save goes on.
        if (auto why = c->not_Writable(changed)) {
            result.not_written.push_back(QJ_Language::fail(
                QJ_Language::Category::Malformed, "not rewritten (" + *why + ")", qj::text_Of(c->path())));
            continue;
        }
        if (!changed) continue;
        const ModuleText* t = c->text();
        std::string bytes = t->write();
        // Unchanged bytes need no write, unless an earlier save failed after
        // the text was rebased on them.
        if (!c->is_New() && !c->disk_Behind() && bytes == t->original()) {
            same.push_back(c.get());
            continue;
        }
        std::error_code ec;
        // A vanished file inside the project's folder is recreated; one outside it raises instead.
        if (!c->is_New() && !fs::exists(c->path(), ec) && !is_InsideFolder(folder_, c->path()))
            raise_Error(QJ_Language::kErrPathAccess,
                        qj::text_Of(c->path()) + ": the file is gone; a file outside the project's folder " +
                            qj::text_Of(folder_) + " is never created");
        add(c->path(), bytes);
        // The component records the bytes it was staged with, but it is marked saved only after
        // commit succeeds.
        c->written_As(std::move(bytes));
        written.push_back(c.get());
    }
    std::string vbp = vbp_.write();
    // The project file is staged only when its output differs from what disk holds.
    const bool write_vbp = vbp != vbp_bytes_;
    if (write_vbp) add(file_, vbp);
    const auto committed = batch.commit();
    if (!committed) raise_Failure(QJ_Language::kErrPathAccess, committed.error());
    // The batch is dropped only after a successful commit; on failure the raise above leaves it
    // pending.
    pending_.reset();
    for (Vb6Component* c : written) c->mark_Saved();
    for (Vb6Component* c : same) c->mark_Saved();
    if (write_vbp) vbp_bytes_ = std::move(vbp);
    vbp_.mark_Saved();
    saved_ = true;
    env_.tell_Changed(*this);
    // Example: two changed modules and an unchanged project file give 2.
    result.written = written.size() + (write_vbp ? 1 : 0);
    return result;
}

void Vb6Project::set_Aside(Vb6Component& c) {
    // Created on demand; the next save() reuses this same batch.
    if (!pending_) pending_ = std::make_unique<qj::AtomicWriteBatch>();
    c.set_Aside(*pending_);
}

void Vb6Project::add_SideFiles(Vb6Component& c, std::vector<fs::path>& sides) {
    // The designer is loaded first so that side_Files() knows the files it names.
    c.load_Designer();
    std::vector<fs::path> found = c.side_Files();
    // The side file of the same name goes along even when the designer
    // could not be read (it names none then).
    if (const char* ext = side_Extension(c.path()))
        if (auto side = paths_.resolve(c.path().parent_path(), qj::text_Of(c.path().stem()) + ext))
            found.push_back(*side);
    // Each side file is kept once across all components.
    for (const fs::path& side : found)
        if (std::find(sides.begin(), sides.end(), side) == sides.end()) sides.push_back(side);
}

std::vector<fs::path> Vb6Project::files() {
    // Order: project file, component files, then side files. Unplaced new modules have no file yet
    // and are left out.
    std::vector<fs::path> out{file_};
    std::vector<fs::path> sides;
    for (auto& c : components_) {
        if (c->is_New() && c->member() == SIZE_MAX) continue;
        out.push_back(c->path());
        if (c->text()) add_SideFiles(*c, sides);
    }
    out.insert(out.end(), sides.begin(), sides.end());
    return out;
}

std::size_t Vb6Project::copy_Into(qj::AtomicWriteBatch& batch, const fs::path& root, const fs::path& copy) {
    // Where a file of the project goes in the copy; nothing is added before
    // every file is known to lie under the root.
    auto target_Of = [&](const fs::path& file) {
        // Every target is computed before anything is added to the batch, so a file outside root
        // raises with the batch untouched.
        if (!is_InsideFolder(root, file))
            raise_Error(QJ_Language::kErrPathAccess,
                        qj::text_Of(file) + ": outside the folder " + qj::text_Of(root) +
                            "; only a project whose files all lie under it can be copied");
        std::error_code ec;
        // Both paths are made weakly canonical so that the relative path is taken between their
        // resolved forms; errors are ignored.
        const fs::path real_root = fs::weakly_canonical(root, ec);
        return copy / fs::weakly_canonical(file, ec).lexically_relative(real_root);
    };
    struct Item {
        fs::path target;
        std::string bytes;
    };
    std::vector<Item> items;
    // The project file's bytes are filled in last, after new modules have added their member lines
    // to the copy's vbp.
    items.push_back({target_Of(file_), {}});
    // A copy is used so that member lines for unsaved modules change only the copied project file.
    ProjectFile vbp = vbp_;
    std::vector<fs::path> sides;
    for (auto& c : components_) {
        if (c->is_New() && c->member() == SIZE_MAX) {
            // Not saved yet: it goes beside the project file in the copy.
            const std::string leaf = c->Name() + ".bas";
            vbp.add_Member("Module", codepage_->encode(c->Name()), codepage_->encode(leaf));
            items.push_back({items.front().target.parent_path() / qj::path_Of(leaf), c->text()->write()});
            continue;
        }
        const fs::path target = target_Of(c->path());
        if (const ModuleText* t = c->text()) {
            // Text that may not be written is copied with its original bytes instead of the edited
            // ones.
            items.push_back({target, c->not_Writable() ? t->original() : t->write()});
            add_SideFiles(*c, sides);
            continue;
        }
        // Components without text are copied from disk, up to kMaxCopiedFileBytes.
        auto bytes = read_VbFile(c->path(), kMaxCopiedFileBytes);
        if (!bytes) raise_Failure(QJ_Language::kErrPathAccess, bytes.error());
        items.push_back({target, std::move(*bytes)});
    }
    for (const fs::path& side : sides) {
        const fs::path target = target_Of(side);
        auto bytes = read_SideFile(side);
        if (!bytes) raise_Failure(QJ_Language::kErrPathAccess, bytes.error());
        items.push_back({target, std::move(*bytes)});
    }
    items.front().bytes = vbp.write();
    for (const Item& item : items) {
        std::error_code ec;
        // Errors from create_directories are ignored; batch.add reports a target that cannot be
        // written.
        fs::create_directories(item.target.parent_path(), ec);
        const auto ok = batch.add(qj::text_Of(item.target), item.bytes);
        if (!ok) raise_Failure(QJ_Language::kErrPathAccess, ok.error());
    }
    // The count includes the project file and the side files.
    return items.size();
}

void Vb6Project::SaveAs(std::string_view fileName) {
    if (fileName.empty()) raise_Error(QJ_Language::kErrInvalidCall, "SaveAs: empty file name");
    const fs::path target = fs::absolute(qj::path_Of(fileName)).lexically_normal();
    std::error_code ec;
    // If equivalent fails, for example because the target does not exist, it returns false and the
    // file counts as different.
    const bool same = target == file_ || fs::equivalent(target, file_, ec);
    if (same) {
        save();
        return;
    }
    // Another project file: member paths are written relative to its folder.
    const fs::path old_file = file_, old_folder = folder_;
    const ProjectFile old_vbp = vbp_;
    const std::string old_bytes = vbp_bytes_;
    try {
        const fs::path folder = target.parent_path();
        // Member paths are rewritten relative to the new folder only when it differs. New modules
        // are skipped because save() places them in the new folder.
        if (folder != folder_) {
            for (auto& c : components_)
                if (c->member() != SIZE_MAX && !c->is_New())
                    vbp_.set_MemberPath(c->member(),
                                        codepage_->encode(relative_WindowsPath(folder, c->path())));
        }
        file_ = target;
        folder_ = folder;
        // The new project file is written whole, whatever it holds.
        vbp_bytes_.clear();
        save();
    } catch (...) {
        file_ = old_file;
        folder_ = old_folder;
        vbp_ = old_vbp;
        vbp_bytes_ = old_bytes;
        // After the state is restored the project is marked unsaved, and the exception is
        // rethrown.
        changed();
        throw;
    }
}

}  // namespace QJ_Language_AddIn::vb6
