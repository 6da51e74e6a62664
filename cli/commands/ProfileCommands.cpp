// qjlang profile get/set/delete/run-cases: the profile-file layer from the
// command line, and the runner of recorded cases of the Windows functions.
#include <iostream>
#include <optional>

#include "Command.h"
#include "NamedFiles.h"
#include "QJ_Language/Codepage.h"
#include "QJ_Language/Profile.h"
#include "commands/ProfileCases.h"
#include "qj/PathText.h"

namespace qjlang {

namespace {

// One set of fields is shared by every profile subcommand; each subcommand reads only the fields
// it registers.
struct ProfileArgs {
    std::string file, section, key, value, default_value;
    // Buffer size in characters, terminating NUL included, as the --size option describes.
    std::uint32_t size = QJ_Language::kProfileBufferSize;
    bool count = false;
    std::string cases_dir;
};

// An argument in the profile files' code page; a character it lacks ends
// the command (a name spelled with "?" would reach another key).
std::string encoded(const QJ_Language::Codepage& cp, const std::string& text, std::string_view what,
                    const std::string& file) {
    // The text is encoded in the given code page. On failure, the reason, naming what and the
    // file, is thrown instead of returning.
    auto bytes = QJ_Language::encode_ProfileText(cp, text, what, file);
    if (!bytes) throw_Failure(bytes.error());
    return std::move(bytes).value();
}

int profile_Get(const ProfileArgs& a) {
    const auto cp = QJ_Language::Codepage::current();
    const std::string section = encoded(*cp, a.section, "the section name", a.file),
                      key = encoded(*cp, a.key, "the key name", a.file),
                      dflt = encoded(*cp, a.default_value, "the default value", a.file);
    // The buffer starts zero-filled at the requested size. count is the number of characters
    // placed before the NUL, so resizing to count drops the terminator and the unused space.
    std::string buffer(a.size, '\0');
    // FILE goes through input_Path because get accepts "-"; the arguments are encoded before the
    // file is touched, so an unencodable name fails first.
    const std::uint32_t count = QJ_Language::profile_GetString(section.c_str(), key.c_str(), dflt.c_str(),
                                                               buffer.data(), a.size, input_Path(a.file));
    // A named file that cannot be read answers the default, as Windows does;
    // what the user piped in must be read, or the answer would be made up.
    if (is_StandardStream(a.file))
        if (const std::string why = QJ_Language::profile_LastReadError(); !why.empty())
            throw CommandFailure{why};
    buffer.resize(count);
    // The answer is decoded from the profile code page for printing, and --count adds the count on
    // a line of its own.
    std::cout << cp->decode(buffer) << '\n';
    if (a.count) std::cout << count << '\n';
    return kExitOk;
}

int profile_Write(const ProfileArgs& a, bool remove) {
    const auto cp = QJ_Language::Codepage::current();
    // delete encodes no value and passes a null value pointer below, which asks the layer to
    // remove the key.
    const std::string value = remove ? std::string() : encoded(*cp, a.value, "the value", a.file);
    const std::string section = encoded(*cp, a.section, "the section name", a.file),
                      key = encoded(*cp, a.key, "the key name", a.file);
    const QJ_Language::Status written =
        QJ_Language::profile_Write(section.c_str(), key.c_str(), remove ? nullptr : value.c_str(), a.file);
    if (!written) throw_Failure(written.error());
    return kExitOk;
}

int run_Cases(const std::string& dir) {
    namespace fs = std::filesystem;
    // A missing folder and a folder without cases both fail the command rather than reporting 0
    // passed.
    if (!fs::is_directory(qj::path_Of(dir))) throw CommandFailure{dir + ": not a folder"};
    const auto cases = list_Cases(qj::path_Of(dir));
    if (cases.empty()) throw CommandFailure{dir + ": no case folders (folders with an ops.txt)"};
    int passed = 0, failed = 0;
    for (const auto& c : cases) {
        const auto r = run_Case(c);
        if (r.passed) {
            ++passed;
            std::cout << "PASS " << r.name << '\n';
        } else {
            ++failed;
            std::cout << "FAIL " << r.name << ": " << r.difference << '\n';
        }
    }
    std::cout << passed << " passed, " << failed << " failed\n";
    // The exit code is non-zero when any case failed. Every case still runs first, and the totals
    // are printed before returning.
    return failed == 0 ? kExitOk : kExitFailure;
}

}  // namespace

void register_ProfileCommands(CLI::App& app, int& exit_code) {
    // The callbacks copy this shared_ptr, so the parsed values live as long as they do. exit_code
    // is captured by reference and must outlive parsing.
    auto args = std::make_shared<ProfileArgs>();
    CLI::App* profile = app.add_subcommand("profile", "Read and write profile (INI) files as Windows does");
    profile->require_subcommand(1);
    add_CodepageOption(*profile);

    // get reads FILE, which may be "-"; set and delete change it in place.
    auto file_Section_Key = [&](CLI::App* cmd, bool in_place) {
        // This lambda runs only during registration, so its [&] capture of args is used before
        // this function returns.
        CLI::Option* file = cmd->add_option("FILE", args->file,
                                            in_place ? "Profile file" : "Profile file (- for standard input)")
                                ->required();
        // Only the in-place commands forbid "-", since a file is rewritten in place and standard
        // input cannot be.
        if (in_place) file->check(not_StandardStream());
        cmd->add_option("SECTION", args->section, "Section name")->required();
        cmd->add_option("KEY", args->key, "Key name")->required();
        add_CodepageOption(*cmd);
    };

    CLI::App* get = profile->add_subcommand("get", "Print a value (the default when the key is missing)");
    file_Section_Key(get, false);
    get->add_option("--default", args->default_value, "Text returned when the key is missing");
    get->add_option("--size", args->size, "Buffer size in characters, terminating NUL included")
        ->default_val(QJ_Language::kProfileBufferSize);
    get->add_flag("--count", args->count, "Also print the returned character count on a second line");
    // run_Guarded turns the command's return value, or its failure, into the exit code stored for
    // the caller.
    get->callback([args, &exit_code] { exit_code = run_Guarded([&] { return profile_Get(*args); }); });

    CLI::App* set = profile->add_subcommand("set", "Write a value, creating the file, section or key");
    file_Section_Key(set, true);
    set->add_option("VALUE", args->value, "Value, written as given")->required();
    set->callback(
        [args, &exit_code] { exit_code = run_Guarded([&] { return profile_Write(*args, false); }); });

    CLI::App* del = profile->add_subcommand("delete", "Remove a key");
    file_Section_Key(del, true);
    del->callback(
        [args, &exit_code] { exit_code = run_Guarded([&] { return profile_Write(*args, true); }); });

    CLI::App* cases = profile->add_subcommand(
        "run-cases", "Run every case folder of DIR against the profile layer; exit 0 only when all pass");
    cases->add_option("DIR", args->cases_dir, "Folder of case folders")
        ->required()
        ->check(not_StandardStream());
    add_CodepageOption(*cases);
    cases->callback(
        [args, &exit_code] { exit_code = run_Guarded([&] { return run_Cases(args->cases_dir); }); });
}

}  // namespace qjlang
