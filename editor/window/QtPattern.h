#pragma once
// The search's matching with Qt's regular expressions (Unicode properties,
// look-behind for whole words): what the Qt window gives the document's
// search and replace.
#include <QRegularExpression>

#include "TextSearch.h"

namespace Babelbox {

class QtPattern final : public TextPattern {
public:
    explicit QtPattern(const SearchOptions& options);
    [[nodiscard]] bool valid() const override { return expression_.isValid(); }
    [[nodiscard]] std::string error() const override;
    [[nodiscard]] bool matches(std::string_view text) const override;
    [[nodiscard]] std::string replaced(std::string_view text, std::string_view with) const override;

private:
    QRegularExpression expression_;
    bool regular_expression_ = false;
    bool empty_ = false;
};

}  // namespace Babelbox
