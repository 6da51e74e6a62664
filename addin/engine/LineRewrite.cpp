/*
 * Keeps the rewritten prefix in head_, the untouched rest as the view from copied_, and appended
 * text in tail_; text() joins the three. Each replace moves copied_ forward, so replacements must
 * come in ascending order.
 */
#include "engine/LineRewrite.h"

namespace QJ_Language_AddIn {

void LineRewrite::reset(std::string_view line) {
    line_ = line;
    head_.clear();
    copied_ = 0;
    tail_.clear();
    changed_ = false;
}

bool LineRewrite::holds(std::size_t at, std::string_view text) const {
    // Places before copied_ are refused because that part of the line was already rewritten.
    return at >= copied_ && at <= line_.size() && line_.substr(at, text.size()) == text;
}

void LineRewrite::replace(std::size_t at, std::size_t length, std::string_view with) {
    head_.append(line_.substr(copied_, at - copied_));
    head_.append(with);
    copied_ = at + length;
    changed_ = true;
}

std::string LineRewrite::text() const {
    std::string out;
    out.reserve(head_.size() + (line_.size() - copied_) + tail_.size());
    out += head_;
    out += line_.substr(copied_);
    out += tail_;
    return out;
}

}  // namespace QJ_Language_AddIn
