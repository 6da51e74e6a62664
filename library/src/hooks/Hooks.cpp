#include "QJ_Language/Hooks.h"

#include <utility>

namespace QJ_Language {
namespace {

std::function<void()>& yield_Handler() {
    static std::function<void()> handler;
    return handler;
}

}  // namespace

void set_YieldHandler(std::function<void()> handler) {
    yield_Handler() = std::move(handler);
}

void yield_ToMessageLoop() {
    if (const auto& handler = yield_Handler()) handler();
}

}  // namespace QJ_Language
