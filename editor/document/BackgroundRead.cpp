#include "BackgroundRead.h"

#include <chrono>

#include "QJ_Language/Codepage.h"
#include "QJ_Language/LanguageFile.h"

namespace Babelbox {

BackgroundRead::BackgroundRead(const std::string& path)
    : path_(QJ_Language::trim_Blanks(path)),
      result_(std::async(std::launch::async, [p = path_] {
          // In the process default and the table's pages: a file with pages
          // remembered for it is read again by the open.
          return QJ_Language::read_LanguageFile(p, {QJ_Language::CodepageChoice{}, true});
      })) {}

bool BackgroundRead::ready() const {
    return result_.valid() && result_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

QJ_Language::Result<QJ_Language::ConfigurationFile> BackgroundRead::take() {
    return result_.get();
}

}  // namespace Babelbox
