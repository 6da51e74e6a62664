#pragma once
// What a processing run did, for the window's messages and headless callers.
#include <QJ_Language/Failure.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/review/HeldLiteral.h"

namespace QJ_Language_AddIn {

// A file a run could not write, and why.
struct FileFailure {
    std::string file;
    std::string reason;
};

struct RunReport {
    bool ran = false;  // passed its checks and ran to the end
    // Why the run did not run or stopped before its end, in the words the
    // window shows (or that the person declined it); none when it ran.
    std::optional<QJ_Language::Failure> stop_reason;
    std::string language_file;
    bool language_file_saved = false;
    // Why the language file was not saved, whole (category, file, where);
    // none when it was saved or the run never reached its save.
    std::optional<QJ_Language::Failure> save_failure;
    // Selected components left whole, because edits to them would never
    // reach their files: nothing was taken from them.
    std::vector<FileFailure> left_files;
    // Texts of shared modules (RunOptions::shared_texts) that the database
    // holds under the same index with another text, or could not store, so
    // their calls do not name their text.
    std::vector<std::int32_t> conflicting_indexes;
    long components_processed = 0;
    long properties_stored = 0;  // texts stored from component and control properties
    long literals_replaced = 0;  // source literals stored and rewritten
    long ignored = 0;            // entries of the ignored log
    // Literals the keyword lists let through that the run left as they are,
    // for the reason each names: new ones Undecided, ones the person held
    // before Hold. Those the person took were rewritten and are not here.
    std::vector<HeldLiteral> held;
    // Where the person's decisions are remembered, and why they could not
    // be read or written there (empty when they could).
    std::string decisions_file;
    std::string decisions_failure;
    bool declarations_added = false;
    bool declarations_present = false;  // there before the run
    bool reference_added = false;
    bool reference_present = false;  // there before the run
    // Texts the run had to leave out though they are meant for translation
    // (too long for the language file, a side-file record that cannot be
    // read), each naming its property or line and why.
    std::vector<std::string> warnings;
    // Control texts already stored whose text in the project now differs
    // from the stored one, by parameter name: kept as stored (the stored
    // text may carry a correction) unless the run was asked to store them.
    std::vector<std::string> changed_texts;
    bool changed_texts_stored = false;
    // Translations of other languages marked as needing review because the
    // run changed the project language's text of their index.
    long review_flags_set = 0;
    // The error reports the run showed (the pop-up that also waits on the
    // clipboard), in their words, in order.
    std::vector<std::string> errors;
};

}  // namespace QJ_Language_AddIn
