#pragma once
// Guessing the code page of 8-bit text that carries no marker of its own (VB6
// sources, a language's texts in a language file), for when the user chose
// none. The guess is shown to the user, who may always choose otherwise.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace qj::detection {

// What the detector reads: only the lines that hold a byte above 127 (ASCII
// code and keywords say nothing about a code page), up to a limit that is
// plenty for a sure answer, so that detecting on a large project costs little.
class Sample {
public:
    static constexpr std::size_t kLimit = std::size_t{256} << 10;

    // Adds the lines of `bytes` that hold a byte above 127.
    void add_Text(std::string_view bytes);
    [[nodiscard]] bool full() const { return bytes_.size() >= kLimit; }
    [[nodiscard]] const std::string& bytes() const { return bytes_; }

private:
    std::string bytes_;
};

// The Windows code page ("windows-1251", "932") the sample is likeliest in;
// nullopt when it holds nothing beyond ASCII or the detector has no answer
// that a Windows code page matches. Where `preferred` (the default the
// caller would use) reads the sample exactly as the guess does, the
// preferred one is answered: it then makes no difference to these texts,
// and the user's setting should win.
[[nodiscard]] std::optional<std::string> detect_Codepage(std::string_view sample, std::string_view preferred);

// The words a program prints for its choice: "windows-1251 (detected; --codepage to choose)".
[[nodiscard]] std::string describe_Choice(const std::string& codepage, bool detected,
                                          std::string_view how_to_choose);

}  // namespace qj::detection
