#pragma once
// The processing run: its checks, the language database, every selected
// component (properties, then source literals), the declarations module and
// the library reference, the save and the report.
#include <string>

#include <QJ_Language/Failure.h>

#include "engine/literals/LiteralRewriter.h"
#include "engine/properties/PropertyExtraction.h"
#include "engine/run/RunOptions.h"
#include "engine/state/RunReport.h"

namespace QJ_Language_AddIn {

class KeywordMatcher;
class RunState;
class VBComponent;

class ProcessingRun {
public:
    explicit ProcessingRun(RunState& state) : state_(state), properties_(state), literals_(state) {}

    // Runs as the options say; the report (also state.report) says what was
    // done or why nothing was.
    const RunReport& run(const RunOptions& options);

    void process_Component(const std::string& ProjectName, VBComponent& component,
                           const std::string& language, bool askConfirmation, bool simulation,
                           bool processComponents, bool processSourceCode, KeywordMatcher& matcher);
    [[nodiscard]] bool exists_DeclarationsModule();
    void append_DeclarationsModule();
    // The project's reference to the library's type library (by its
    // identifier, at any version or path), which the declarations module's
    // New QJ_Language.Main needs to compile.
    [[nodiscard]] bool exists_LibraryReference();
    void append_LibraryReference();

    [[nodiscard]] PropertyExtraction& properties() { return properties_; }
    [[nodiscard]] LiteralRewriter& literals() { return literals_; }

private:
    // Whether the run may start; when not, the report says why.
    bool check(const RunOptions& options, const std::string& language, const std::string& project,
               const std::string& file);
    // A check that failed: the pop-up, and the report's reason.
    void stop(const std::string& why, long kind);
    void reserve_Entries(const RunOptions& options);
    // The database the run stores into; a failure, saying why, when the file
    // named cannot be read.
    QJ_Language::Status prepare_Database(const std::string& file, bool deleteFile);
    // The pop-up's words for texts changed in the project since stored and
    // the translations that now need review; empty when there were none.
    [[nodiscard]] static std::string changed_Summary(const RunReport& report);
    void store_SharedTexts(const RunOptions& options, const std::string& language);
    // The decisions on held literals: remembered ones, the options' over
    // them, and, when asked, the person's on those not yet decided. False
    // when the person stopped the run there.
    bool prepare_Review(const RunOptions& options, KeywordMatcher& matcher);
    bool leave_Unwritable(const std::string& project, VBComponent& component);

    RunState& state_;
    PropertyExtraction properties_;
    LiteralRewriter literals_;
};

}  // namespace QJ_Language_AddIn
