#pragma once
// The rooms of a language file's control texts, kept beside the file as
// "NAME.lan.fit" (the language file's format has no place for them): for
// each parameter the add-in's run took from a form, the room its control
// gives it. The run writes it, Babelbox and qjlang read it when present, and
// every other reader of language files knows nothing of it. The format is
// docs/fit-file.md.
#include <string>
#include <string_view>
#include <unordered_map>

#include "qj/HashTable.h"
#include "qj/Result.h"
#include "qj_review/TextFit.h"

namespace qj::review {

// The side file's name for a language file.
[[nodiscard]] std::string fit_FileName(std::string_view language_file);

// The rooms by parameter; parameters compare without regard to ASCII
// letter case, as the language file's names do.
class RoomTable {
public:
    void set(std::string parameter, ControlRoom room);
    [[nodiscard]] const ControlRoom* find(std::string_view parameter) const;
    [[nodiscard]] std::size_t size() const { return rooms_.size(); }
    [[nodiscard]] bool empty() const { return rooms_.empty(); }
    // Every entry of `other` replaces the entry of its parameter here.
    void merge(RoomTable&& other);

    struct Entry {
        std::string parameter;  // as the run named it
        ControlRoom room;
    };
    [[nodiscard]] const std::unordered_map<std::string, Entry, TextHash, SameText>& entries() const {
        return rooms_;
    }

private:
    std::unordered_map<std::string, Entry, TextHash, SameText> rooms_;  // by lower-cased parameter
};

// The file's bytes for a table, entries in parameter order (so a run that
// finds the same rooms writes the same bytes).
[[nodiscard]] std::string format_FitFile(const RoomTable& table);
// Reads the bytes of a side file; a line that is not understood fails the
// whole read, naming `file_name` and the line. Fields a newer writer adds
// after the known ones are skipped.
[[nodiscard]] Result<RoomTable> parse_FitFile(std::string_view bytes, const std::string& file_name);

// The side file of `language_file`: an empty table when there is none.
[[nodiscard]] Result<RoomTable> read_FitFile(std::string_view language_file);
// Saves it (the project's safe save: a temporary renamed over the old file).
[[nodiscard]] Status write_FitFile(std::string_view language_file, const RoomTable& table);

}  // namespace qj::review
