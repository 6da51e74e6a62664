/*
 * Keeps one project component's file text, its parsed designer and its save state, and hands
 * codepage lookup, change notices, renames, side-file lookup and warnings to the owning
 * ComponentOwner. attach_Text supplies the text after reading. set_Aside can drop the text and
 * designer, staging changed bytes in a write batch. The next text(), text_For_Change or
 * load_Designer call reads them back through bring_Back, from the batch's pending bytes or from
 * disk. Every change goes through text_For_Change, which refuses what not_Writable reports, and
 * the designer is parsed once on demand for Properties and Designer.
 */
#include "environment/vb6/Vb6Component.h"

#include <QJ_Language/Codepage.h>
#include <QJ_Language/Error.h>

#include "environment/Errors.h"
#include "environment/Names.h"
#include "environment/vb6/Vb6CodeModule.h"
#include "environment/vb6/Vb6Designer.h"
#include "environment/vb6/VbFileRead.h"
#include "qj/PathText.h"

namespace QJ_Language_AddIn::vb6 {
namespace fs = std::filesystem;

Vb6Component::Vb6Component(ComponentOwner& project, ComponentType type, std::string name)
    : project_(project), type_(type), name_(std::move(name)) {}
Vb6Component::~Vb6Component() = default;

const QJ_Language::Codepage& Vb6Component::codepage() const {
    return project_.codepage();
}

void Vb6Component::changed() {
    project_.changed();
}

void Vb6Component::place(fs::path path, std::string written, std::size_t member) {
    path_ = std::move(path);
    written_path_ = std::move(written);
    member_ = member;
}

void Vb6Component::attach_Text(ModuleText text) {
    text_ = std::move(text);
    // A new text has not been scanned for NUL bytes yet; the next deep not_Writable call scans it.
    // A parse problem is kept as designer_failure_, so text_For_Change and raise_NoDesigner report
    // its full description.
    bytes_checked_ = false;
    nul_at_ = std::string::npos;
    if (text_->problem()) designer_failure_ = text_->problem();
}

// Once the file holds the text, staged_in_ is cleared, so a later bring_Back reads the file
// instead of the batch's bytes.
void Vb6Component::mark_Saved() {
    if (text_) text_->mark_Saved();
    is_new_ = false;
    disk_behind_ = false;
    staged_in_ = nullptr;
}

const ModuleText* Vb6Component::text() {
    if (set_aside_) bring_Back();
    return text_ ? &*text_ : nullptr;
}

void Vb6Component::set_Aside(qj::AtomicWriteBatch& batch) {
    // A new component has no file to read back from, and an unwritable one must not be staged, so
    // both keep everything; only the shallow check runs here, to avoid rereading unchanged files.
    if (set_aside_ || !text_ || is_new_ || not_Writable()) return;
    // Unchanged text is simply dropped and later reread from the file; disk_behind_ covers bytes
    // given to written_As that the file does not hold yet.
    if (text_->changed() || disk_behind_) {
        std::string bytes = text_->write();
        // A refused add raises before anything is released, so the component keeps its text.
        if (const auto ok = batch.add(qj::text_Of(path_), bytes); !ok)
            raise_Failure(QJ_Language::kErrPathAccess, ok.error());
        staged_in_ = &batch;
        disk_behind_ = true;
    }
    set_aside_ = true;
    text_.reset();
    form_.reset();
    view_.reset();
    // Cleared so that the next load_Designer parses again; side_files_ is emptied because that
    // parse appends the side files anew.
    designer_loaded_ = false;
    side_files_.clear();
}

void Vb6Component::bring_Back() {
    // What the save will write: the batch's newest bytes for the file, else
    // the file itself (unchanged, or already renamed into place). Pending
    // bytes that cannot be read are an error, never the file's older text.
    std::optional<qj::Result<std::string>> pending;
    if (staged_in_) pending = staged_in_->pending_Bytes(qj::text_Of(path_));
    qj::Result<std::string> bytes = pending ? std::move(*pending) : read_SourceFile(path_);
    // On failure text_ stays empty and set_aside_ stays true, so the next access tries the read
    // again.
    if (!bytes) raise_Failure(kErrLoadingFile, bytes.error());
    text_ = ModuleText::parse(std::move(*bytes), qj::text_Of(path_));
    set_aside_ = false;
}

void Vb6Component::written_As(std::string bytes) {
    // Needs a held text: text_ is dereferenced unchecked.
    text_->rebase(std::move(bytes));
    disk_behind_ = true;
}

std::optional<std::string> Vb6Component::not_Writable(bool deep) {
    if (set_aside_) return std::nullopt;  // it was writable when set aside
    if (!text_) return "not a text file of the project";
    if (text_->problem()) return text_->problem()->message;
    // The NUL scan runs once per attached text and only on a deep call; shallow calls reuse the
    // last deep result, which is none before any scan.
    if (deep && !bytes_checked_) {
        bytes_checked_ = true;
        nul_at_ = text_->original().find('\0');
    }
    if (nul_at_ != std::string::npos)
        return "not a VB6 source file (NUL byte at offset " + std::to_string(nul_at_) + ")";
    if (has_DesignerType(type_)) {
        if (deep) load_Designer();
        // A loaded designer without a form means the parse failed; a shallow call before any load
        // lets a designer-typed file pass.
        if (designer_loaded_ && !form_)
            return designer_failure_ ? designer_failure_->message : std::string("no designer");
    }
    return std::nullopt;
}

ModuleText& Vb6Component::text_For_Change(std::string_view operation) {
    if (set_aside_) bring_Back();
    if (!text_) raise_Error(kErrObjectNotSet, std::string(operation) + ": " + name_ + " has no code module");
    // The default deep check applies here, which may parse the designer; the message prefers the
    // designer failure's full description over the short reason.
    if (auto why = not_Writable())
        raise_Error(kErrLoadingFile, std::string(operation) + ": " + name_ + " cannot be changed: " +
                                         (designer_failure_ ? designer_failure_->describe() : *why));
    return *text_;
}

void Vb6Component::set_Name(std::string_view name) {
    if (!is_ValidName(name))
        raise_Error(kErrInvalidName, "'" + std::string(name) + "' is not a valid name for a component");
    VBProject& project = project_.owner_Project();
    if (VBComponent* other = project.VBComponents().Find(name); other && other != this)
        raise_Error(kErrNameConflict,
                    "the name '" + std::string(name) + "' is already used in project " + project.Name());
    // The checks run before text_For_Change, so an invalid or taken name is reported even for a
    // file that cannot be changed.
    if (!has_Text()) raise_Error(QJ_Language::kErrInvalidCall, name_ + " cannot be renamed");
    ModuleText& t = text_For_Change("Name");
    // The comparison is exact, so "Form1" to "FORM1" still rewrites the file; an unwritable file
    // has already raised, even for its own name.
    if (name_ == name) return;
    const std::string bytes = codepage().encode(name);
    t.set_Name(bytes);
    // name_ changes only after the text accepted the encoded name; the project gets the old name
    // and the bytes actually written.
    std::string old = std::exchange(name_, std::string(name));
    project_.renamed(*this, old, bytes);
}

void Vb6Component::load_Designer() {
    if (designer_loaded_) return;
    if (set_aside_) bring_Back();
    // Set before the early returns, so a component without a designer or with a broken text is
    // looked at once.
    designer_loaded_ = true;
    if (!has_DesignerType(type_) || !text_ || text_->problem()) return;
    const std::string shown = qj::text_Of(path_);
    const fs::path form_folder = path_.parent_path();
    // Side-file names are decoded and resolved against the form's folder; a miss becomes an Io
    // failure naming the path it expected, and each found file is recorded in side_files_.
    auto loader = [&](const std::string& side) -> qj::Result<std::string> {
        const auto found = project_.resolve(form_folder, codepage().decode(side));
        if (!found) {
            qj::Failure f = qj::fail(qj::ErrorCategory::Io, "side file not found");
            f.file = qj::text_Of(form_folder / qj::path_Of(codepage().decode(side)));
            return f;
        }
        side_files_.push_back(*found);
        return read_SideFile(*found);
    };
    auto form = parse_FormDesigner(text_->original(), codepage(), loader, shown);
    if (form) {
        // Read back after a set-aside, the designer warns no second time.
        if (!designer_warned_)
            for (const qj::Failure& w : form->warnings()) project_.warn(w.describe());
        designer_warned_ = true;
        form_ = std::move(*form);
    } else {
        // The failure is kept for not_Writable and raise_NoDesigner, and form_ stays empty.
        designer_failure_ = form.error();
        project_.warn(form.error().describe());
    }
}

DesignerView& Vb6Component::view() {
    // Needs form_; its callers check it first. The view refers to *form_ and name_, which is why
    // set_Aside drops view_ together with form_.
    if (!view_) view_ = std::make_unique<DesignerView>(*form_, name_);
    return *view_;
}

void Vb6Component::raise_NoDesigner() const {
    raise_Error(kErrLoadingFile, name_ + ": designer not readable: " +
                                     (designer_failure_ ? designer_failure_->describe() : "no designer"));
}

::QJ_Language_AddIn::Properties& Vb6Component::Properties() {
    load_Designer();
    if (!has_DesignerType(type_)) {
        // Types without a designer share one empty list, made on first request.
        if (!no_properties_) no_properties_ = std::make_unique<NoProperties>("component '" + name_ + "'");
        return *no_properties_;
    }
    if (!form_) raise_NoDesigner();
    return view().root_Properties();
}

::QJ_Language_AddIn::CodeModule& Vb6Component::CodeModule() {
    if (!has_CodeModuleType(type_) || !has_Text())
        raise_Error(kErrObjectNotSet, name_ + " has no code module");
    if (!code_) code_ = std::make_unique<Vb6CodeModule>(*this);
    return *code_;
}

::QJ_Language_AddIn::Designer* Vb6Component::Designer() {
    if (!has_DesignerType(type_)) return nullptr;
    load_Designer();
    if (!form_) raise_NoDesigner();
    return &view();
}

VBProject& Vb6Component::Project() {
    return project_.owner_Project();
}

std::string Vb6Component::FileNames(short index) {
    // A component has exactly one file, so 1 is the only valid index.
    if (index != 1) raise_Error(QJ_Language::kErrSubscript, "FileNames: index out of range");
    return qj::text_Of(path_);
}

}  // namespace QJ_Language_AddIn::vb6
