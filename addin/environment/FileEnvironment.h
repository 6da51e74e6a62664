#pragma once
// The environment over real VB6 project files on disk, as the add-in engine
// and qjlang reach it: open a project (.vbp) or a group (.vbg), work through
// the model (Model.h), save. Nothing else of the files implementation is
// public. The formats are described in docs/vb6-files.md.
//
//   auto env = FileEnvironment::open("/src/App/App.vbp");   // or a .vbg
//   VBProject* p = env->ActiveVBProject();
//
// Opening reads the project file (or every project of a group; its startup
// project becomes the active one) and every component file; a designer is
// parsed when it is first used (or by load_Designers()). A referenced file
// that is missing, or a component that cannot be read, is a warning and the
// rest opens:
// - a missing file: the component is left out (its project-file line is kept);
// - a form whose designer block is broken (truncated, Begin without End):
//   the component opens, Designer()/Properties() raise with the reason, and
//   its file is never rewritten (its code cannot be changed);
// - an unreadable side-file record: that property reads as an object.
//
// Text in the files is in the project's code page (the process default,
// windows-1252 unless chosen otherwise); the model speaks UTF-8.
#include <QJ_Language/Failure.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "environment/Model.h"

namespace QJ_Language {
class Codepage;
}

namespace QJ_Language_AddIn {

// A component's file as the project file names it.
struct ComponentFile {
    std::string written_path;    // as the project file writes it: "Forms\frmMain.frm"
    std::string path;            // the file on disk it resolved to
    std::string designer_class;  // the designer's top object: "VB.Form" (empty without a designer)
    // Why the file is never written (it did not read whole); empty when it can be.
    std::string not_writable;
};

// What a save wrote, per project.
struct SavedProject {
    std::string project_file;  // the project file saved
    std::size_t files_written = 0;
    // The component files left alone: each failure names its file and why.
    std::vector<QJ_Language::Failure> not_written;
};

class FileEnvironment : public VBE {
public:
    // A .vbp or a .vbg (by its first line, else by extension). Raises
    // kErrLoadingFile (Errors.h) when that file cannot be read.
    [[nodiscard]] static std::unique_ptr<FileEnvironment> open(
        const std::string& file, std::shared_ptr<const QJ_Language::Codepage> codepage = nullptr);

    // The source files open() would read as text, in the model's order (each
    // project's components with a code module), found through the project and
    // group files alone: a file that is not there is left out, and so is
    // everything when `file` cannot be read (open() then says why). For a
    // look at the raw bytes before deciding how to open.
    [[nodiscard]] static std::vector<std::string> text_Files(
        const std::string& file, std::shared_ptr<const QJ_Language::Codepage> codepage = nullptr);

    // Every file of the project or group on disk: the group and project
    // files, component files and their side files.
    [[nodiscard]] virtual std::vector<std::string> files() = 0;
    // Parses every designer of every project, so that their problems are warnings.
    virtual void load_Designers() = 0;
    // Problems of the group itself (a project that could not be opened).
    [[nodiscard]] virtual std::vector<std::string> group_Warnings() const = 0;
    // Every problem found so far: the group's, then each project's.
    [[nodiscard]] virtual std::vector<std::string> warnings() const = 0;
    // The file of a component of this environment.
    [[nodiscard]] virtual ComponentFile component_File(VBComponent& component) = 0;
    // Writes the files whose bytes changed, and no other: a load and save
    // without edits writes nothing. A file that did not read whole or not as
    // a file of its kind is never written (not_written says why); a file
    // outside the project's folder is written only over itself, never
    // created. Each project's files are replaced together after one flush.
    virtual std::vector<SavedProject> save() = 0;
    // The caller is done with `component` for now (a headless run going
    // through a large project one component at a time): its changed bytes
    // go to their temporary file at once, ready for the next save() (which
    // still replaces every file together), and its text and designer are
    // let go, so memory does not grow with the project. Touched again, they
    // are read back as they were; references into its designer or
    // properties taken before do not survive this. A new component, or one
    // whose file is never written, keeps everything. Raises kErrPathAccess
    // when the temporary file cannot be written.
    virtual void set_Aside(VBComponent& component) = 0;
    // Writes every file of the project or group (project files, component
    // files, side files, resource files) into `folder`, each at the place it
    // has under the folder of the opened file, edits included: the opened
    // files themselves are not touched. Raises kErrPathAccess, writing
    // nothing, when a file lies outside that folder or `folder` is that folder.
    virtual std::vector<SavedProject> save_Copy(const std::string& folder) = 0;
};

}  // namespace QJ_Language_AddIn
