/*
 * Maps the "-" operand to the standard streams for reading, writing and reporting, and wraps the
 * library's language-file save and lock so that failures reach the command as thrown failures.
 * input_Path and read_Input turn "-" into /dev/stdin. save_LanguageOutput chooses between a
 * stamped and a raw write, and between standard output and a named file. lock_LanguageFile returns
 * no lock where there is nothing to hold off.
 */
#include "NamedFiles.h"

#include <unistd.h>

#include <cerrno>
#include <iostream>

#include "Command.h"
#include "QJ_Language/Admin.h"
#include "QJ_Language/LanguageCodepages.h"
#include "QJ_Language/LanguageFile.h"
#include "qj/FileIO.h"

namespace qjlang {

bool is_StandardStream(const std::string& name) {
    return name == kStandardStream;
}

const CLI::Validator& not_StandardStream() {
    // The validator is built once, as a function-local static, and every option using it shares
    // that one object; CLI11 treats the lambda's empty string as a pass and any other string as
    // the error message.
    static const CLI::Validator validator(
        [](const std::string& name) {
            return is_StandardStream(name)
                       ? std::string("- (standard input or output) cannot stand for this file")
                       : std::string();
        },
        "", "not -");
    return validator;
}

std::string input_Path(const std::string& name) {
    if (!is_StandardStream(name)) return name;
    // isatty is true only for a terminal, so a pipe or a redirected file passes.
    if (::isatty(STDIN_FILENO))
        throw CommandFailure{"-: standard input is a terminal; pipe or redirect the file into it"};
    // Naming /dev/stdin lets the library open standard input by path, the same way it opens any
    // other file.
    return "/dev/stdin";
}

std::string read_Input(const std::string& name, std::uint64_t max_bytes) {
    // Both "-" and a named file go through this one read, so the same max_bytes limit applies to
    // each.
    auto bytes = qj::read_File(input_Path(name), max_bytes, nullptr, qj::HandedPipes::Read);
    if (!bytes) throw_Failure(bytes.error());
    return std::move(bytes).value();
}

std::ostream& report_Stream(const std::string& output) {
    return is_StandardStream(output) ? std::cerr : std::cout;
}

void save_LanguageOutput(const std::string& name, QJ_Language::ConfigurationFile db, LanguageFileWrite how,
                         const QJ_Language::CodepageChoice& codepages) {
    QJ_Language::Status saved = QJ_Language::Ok{};
    if (is_StandardStream(name)) {
        saved = how == LanguageFileWrite::Raw ? QJ_Language::write_LanguageFile(std::cout, db, codepages)
                                              : QJ_Language::save_LanguageFile(
                                                    db, QJ_Language::Admin::current_LocalDate(), std::cout, codepages);
        // A standard output that fails is reported once, with its reason,
        // where every command's output ends.
        if (!saved && !std::cout) return;
        // The prefix marks the failure as coming from standard output; when std::cout itself is in
        // a failed state, the function instead returns without throwing.
        if (!saved) saved.error().message = "standard output: " + saved.error().message;
    } else if (how == LanguageFileWrite::Raw) {
        saved = QJ_Language::write_LanguageFile(name, db, codepages);
    } else {
        // db is a by-value parameter, so setting LanguageFileName changes only this copy; the
        // stamped save below is passed no other name.
        db.LanguageFileName = name;
        saved = QJ_Language::save_LanguageFile(db, QJ_Language::Admin::current_LocalDate(), codepages);
    }
    if (!saved) {
        QJ_Language::Failure failure = std::move(saved.error());
        // A refusal for characters a code page lacks says how to go on.
        if (!codepages.lossy && !QJ_Language::unstorable_Texts(db, codepages).empty())
            failure.message +=
                "\n(choose the language's code page with --language-codepage LANGUAGE=CODEPAGE, or write "
                "\"?\" for them with --lossy)";
        throw_Failure(failure);
    }
}

std::optional<qj::FileLock> lock_LanguageFile(const std::string& name, int timeout_ms) {
    if (name.empty() || is_StandardStream(name)) return std::nullopt;
    auto lock = qj::FileLock::acquire(name, timeout_ms, qj::FileLock::Missing::LockFolder);
    // ENOENT means there is no folder to lock in, so no lock is returned and the later read or
    // save reports the problem.
    if (!lock && lock.error().system_error == ENOENT) return std::nullopt;
    if (!lock) throw_Failure(lock.error());
    return std::move(lock).value();
}

}  // namespace qjlang
