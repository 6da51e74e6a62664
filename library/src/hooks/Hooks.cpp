// The two places where the library reaches its host, kept in one place below
// every topic that calls them.
#include "QJ_Language/Hooks.h"

#include <mutex>
#include <utility>

#include "hooks/DefaultMessage.h"
#include "hooks/HostCalls.h"

namespace QJ_Language {
namespace {

std::function<void()>& yield_Handler() {
    static std::function<void()> handler;
    return handler;
}

// Profile routines may run on several threads; the handler is copied out
// under the lock and called outside it.
struct HandlerSlot {
    std::mutex mutex;
    MessageHandler handler = show_DefaultMessage;
};

HandlerSlot& handler_Slot() {
    static HandlerSlot slot;
    return slot;
}

}  // namespace

void set_YieldHandler(std::function<void()> handler) {
    yield_Handler() = std::move(handler);
}

void yield_ToMessageLoop() {
    if (const auto& handler = yield_Handler()) handler();
}

MessageHandler set_MessageHandler(MessageHandler handler) {
    auto& slot = handler_Slot();
    std::lock_guard lock(slot.mutex);
    MessageHandler previous = std::move(slot.handler);
    slot.handler = handler ? std::move(handler) : MessageHandler(show_DefaultMessage);
    return previous;
}

void show_HostMessage(const std::string& text, const std::string& title, MessageIcon icon) {
    MessageHandler h;
    {
        auto& slot = handler_Slot();
        std::lock_guard lock(slot.mutex);
        h = slot.handler;
    }
    h(text, title, icon);
}

}  // namespace QJ_Language
