#pragma once
// The two places where the library reaches its host: a message box, and the
// host's message loop. The library runs on the host's one user-interface
// thread; long operations (saving a language file) yield to the loop so that
// its windows repaint (without a handler, yielding does nothing).
#include <functional>
#include <string>
#include "QJ_Language/Export.h"

namespace QJ_Language {

// Replaces the handler; an empty function restores the no-op.
QJ_LANGUAGE_EXPORT void set_YieldHandler(std::function<void()> handler);
QJ_LANGUAGE_EXPORT void yield_ToMessageLoop();

// The message box of read_Parameter / write_Parameter. The default handler
// shows a message box on Windows (the programs the library runs in there
// have no console) and writes title and text to stderr elsewhere; the Qt
// programs install a real box (and a yield that lets their windows repaint)
// while their windows are up.
// None is a box without an icon; it comes last so the others keep their values.
enum class MessageIcon { Critical, Exclamation, Question, Information, None };
using MessageHandler =
    std::function<void(const std::string& text, const std::string& title, MessageIcon icon)>;
// Installs handler (an empty one restores the default) and returns the one
// it replaces.
QJ_LANGUAGE_EXPORT MessageHandler set_MessageHandler(MessageHandler handler);

}  // namespace QJ_Language
