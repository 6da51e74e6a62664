#pragma once
// Errors that operations pass to their caller, shaped like a COM error: a
// number and a description.
#include <stdexcept>
#include <string>
#include "QJ_Language/Export.h"
#include "QJ_Language/Failure.h"

namespace QJ_Language {

class QJ_LANGUAGE_EXPORT Error : public std::runtime_error {
public:
    Error(long number, const std::string& description) : std::runtime_error(description), number_(number) {}
    [[nodiscard]] long number() const noexcept { return number_; }
    [[nodiscard]] std::string description() const { return what(); }

private:
    long number_;
};

// The failure as the numbered error the older contracts throw.
[[nodiscard]] inline Error to_Error(const Failure& f) {
    return Error(error_Number(f.category), f.describe());
}

}  // namespace QJ_Language
