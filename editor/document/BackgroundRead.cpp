#include "BackgroundRead.h"

#include <chrono>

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

bool BackgroundRead::ready() const {
    return result_.valid() && result_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

QJ_Language::Result<QJ_Language::ConfigurationFile> BackgroundRead::take() {
    return result_.get();
}

}  // namespace Babelbox
