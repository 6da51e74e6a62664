#pragma once
// Where the add-in's windows go on the screen, as plain rules over
// rectangles (global coordinates, frames included), so that tests need no
// window manager.
#include <QPoint>
#include <QRect>
#include <QSize>
#include <optional>
#include <vector>

namespace QJ_Language_AddIn {

// The add-in window: where it last was, when that still shows it on `screen`;
// otherwise centred on `host` (the window it was opened from; empty when there
// is none: centred on `screen`), kept within `screen`.
[[nodiscard]] QPoint place_Window(QSize size, const std::optional<QPoint>& last, const QRect& host,
                                  const QRect& screen);

// A pop-up notice or the log window beside the window it belongs to
// (`anchor`), so that it covers none of that window's controls (its Close,
// the Stop of a search): below it, else above, right or left of it; near a
// corner of `screen` when there is no anchor or no room beside it. Always on
// `screen` and clear of `avoid` (the modal boxes up now); nullopt when no
// place is clear.
[[nodiscard]] std::optional<QPoint> place_Beside(QSize size, const QRect& anchor, const QRect& screen,
                                                 const std::vector<QRect>& avoid);

}  // namespace QJ_Language_AddIn
