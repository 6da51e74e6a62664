#include "BackgroundRead.h"

#include "QJ_Language/Codepage.h"
#include "QJ_Language/Database.h"
#include "QJ_Language/LanguageFile.h"

namespace Babelbox {

QJ_Language::Result<QJ_Language::ConfigurationFile> read_Validated(const std::string& path) {
    auto read = QJ_Language::read_LanguageFile(path);
    if (!read) return std::move(read.error());
    return QJ_Language::validate_ConfigurationFile(std::move(read).value());
}

BackgroundRead::BackgroundRead(const std::string& path)
    : path_(QJ_Language::trim_Blanks(path)),
      result_(std::async(std::launch::async, [p = path_] { return read_Validated(p); })) {}

QJ_Language::Result<QJ_Language::ConfigurationFile> BackgroundRead::take() {
    return result_.get();
}

}  // namespace Babelbox
