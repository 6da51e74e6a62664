#pragma once
// A component of a project over its file: the code lines (ModuleText) read
// when the project opens, the designer (FormDesigner, shown through
// DesignerView) parsed on first use.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "environment/Model.h"
#include "environment/vb6/ComponentOwner.h"
#include "environment/vb6/ModuleOwner.h"
#include "environment/vb6/ModuleText.h"
#include "environment/vb6/forms/FormDesigner.h"
#include "qj/FileIO.h"
#include "qj/Result.h"

namespace QJ_Language {
class Codepage;
}

namespace QJ_Language_AddIn::vb6 {

class Vb6CodeModule;
class DesignerView;
class NoProperties;

class Vb6Component final : public VBComponent, public ModuleOwner {
public:
    Vb6Component(ComponentOwner& project, ComponentType type, std::string name);
    ~Vb6Component() override;

    std::string Name() const override { return name_; }
    void set_Name(std::string_view name) override;
    ComponentType Type() const override { return type_; }
    ::QJ_Language_AddIn::Properties& Properties() override;
    ::QJ_Language_AddIn::CodeModule& CodeModule() override;
    ::QJ_Language_AddIn::Designer* Designer() override;
    VBProject& Project() override;
    std::string FileNames(short index) override;
    std::optional<std::string> unwritable_Reason() override { return not_Writable(); }

    // --- the component's file
    // Where it is on disk, and the path as the project file writes it (both
    // empty for a component never saved).
    [[nodiscard]] const std::filesystem::path& path() const { return path_; }
    [[nodiscard]] const std::string& written_Path() const { return written_path_; }
    // The index of its line in the project file (SIZE_MAX: not written yet).
    [[nodiscard]] std::size_t member() const { return member_; }
    // The file's text (nullptr for the resource file and related documents),
    // read back first when the component was set aside.
    [[nodiscard]] const ModuleText* text() override;
    // The text to change through `operation`; raises 91 without code and
    // kErrLoadingFile for a file that did not read whole.
    ModuleText& text_For_Change(std::string_view operation) override;
    // It has a text file (held, or set aside).
    [[nodiscard]] bool has_Text() const { return text_.has_value() || set_aside_; }
    // Added through VBComponents.Add and not saved yet.
    [[nodiscard]] bool is_New() const { return is_new_; }
    void mark_New() { is_new_ = true; }
    // The file is at `path`, written as `written` on line `member` of the project file.
    void place(std::filesystem::path path, std::string written, std::size_t member);
    void attach_Text(ModuleText text);
    // Why the file must never be written: it did not read whole, or not as
    // a file of its kind (a form without a readable designer); nullopt when
    // it may be. Without `deep`, what was not looked at yet (the designer,
    // the bytes) counts as readable, so that a save of a large project does
    // not read every unchanged file again.
    [[nodiscard]] std::optional<std::string> not_Writable(bool deep = true);
    // `bytes` (what text()->write() gave) are on their way to the file: the
    // text is rebased on them at once, so a large project's save never holds
    // old and new texts of every file together, and the component counts
    // as changed until mark_Saved() says the file holds them.
    void written_As(std::string bytes);
    // The file holds what the text writes.
    void mark_Saved();
    [[nodiscard]] bool unsaved() const { return is_new_ || disk_behind_ || (text_ && text_->changed()); }
    [[nodiscard]] bool disk_Behind() const { return disk_behind_; }

    // --- letting go of a component (a headless run through a large project)
    // The caller is done with the component for now: its changed bytes go to
    // `batch` (their temporary file is written at once) and its text and
    // designer are let go. Touched again, they are read back from what
    // `batch` holds for the file, else from the file. References into the
    // designer or its properties taken before do not survive this. A new
    // component, or one whose file may not be written, keeps everything.
    void set_Aside(qj::AtomicWriteBatch& batch);
    // Set aside with changes that the batch holds and the file does not yet,
    // and nothing changed since: the save has its bytes.
    [[nodiscard]] bool staged_AsIs() const { return staged_in_ && !(text_ && text_->changed()); }

    // --- the designer
    // Parses the designer once; its problems join the project's warnings.
    void load_Designer();
    // The side files the designer read (.frx, ...), as found on disk.
    [[nodiscard]] const std::vector<std::filesystem::path>& side_Files() const { return side_files_; }

    // --- ModuleOwner
    ::QJ_Language_AddIn::VBComponent& owner_Component() override { return *this; }
    [[nodiscard]] const QJ_Language::Codepage& codepage() const override;
    void changed() override;

private:
    DesignerView& view();
    // Reads the text of a component set aside back in.
    void bring_Back();
    [[noreturn]] void raise_NoDesigner() const;

    ComponentOwner& project_;
    ComponentType type_;
    std::string name_;
    std::filesystem::path path_;
    std::string written_path_;
    std::size_t member_ = SIZE_MAX;
    std::optional<ModuleText> text_;
    std::optional<FormDesigner> form_;
    std::optional<qj::Failure> designer_failure_;
    std::vector<std::filesystem::path> side_files_;
    std::unique_ptr<Vb6CodeModule> code_;
    std::unique_ptr<DesignerView> view_;  // built on first use
    std::unique_ptr<NoProperties> no_properties_;
    bool is_new_ = false;
    bool disk_behind_ = false;  // rebased on bytes the file does not hold yet
    bool designer_loaded_ = false;
    bool designer_warned_ = false;
    bool set_aside_ = false;  // text and designer let go; read back on first touch
    // The save batch that holds newer bytes than the file (nullptr: none).
    const qj::AtomicWriteBatch* staged_in_ = nullptr;
    bool bytes_checked_ = false;
    std::size_t nul_at_ = std::string::npos;  // a NUL byte: no text file (a binary named as a source)
};

}  // namespace QJ_Language_AddIn::vb6
