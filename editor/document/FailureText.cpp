/*
 * Puts the failure's message first, then the file, byte offset, and line with column on lines of
 * their own, leaving out the parts that are not set; the column appears only together with a line.
 */
#include "FailureText.h"

namespace Babelbox {

std::string failure_Text(const QJ_Language::Failure& failure) {
    std::string text = failure.message;
    if (!failure.file.empty()) text += "\nFile: " + failure.file;
    if (failure.offset) text += "\nAt byte " + std::to_string(*failure.offset);
    if (failure.line) {
        text += "\nAt line " + std::to_string(*failure.line);
        if (failure.column) text += ", column " + std::to_string(*failure.column);
    }
    return text;
}

}  // namespace Babelbox
