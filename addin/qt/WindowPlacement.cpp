#include "qt/WindowPlacement.h"

#include <algorithm>

namespace QJ_Language_AddIn {

namespace {

constexpr int kGap = 4;

// x moved into [low, high] where the range allows it.
int clamp_Into(int x, int low, int high) {
    return std::max(low, std::min(x, high));
}

}  // namespace

QPoint place_Window(QSize size, const std::optional<QPoint>& last, const QRect& host, const QRect& screen) {
    // The title bar must stay reachable: a place that was left on another
    // screen, or has gone with a smaller one, is not taken again.
    if (last && screen.contains(QRect(*last, QSize(size.width(), 1)))) return *last;
    const QRect around = host.isEmpty() ? screen : host;
    QPoint p = around.center() - QPoint(size.width() / 2, size.height() / 2);
    p.setX(clamp_Into(p.x(), screen.left(), screen.right() + 1 - size.width()));
    p.setY(clamp_Into(p.y(), screen.top(), screen.bottom() + 1 - size.height()));
    return p;
}

std::optional<QPoint> place_Beside(QSize size, const QRect& anchor, const QRect& screen,
                                   const std::vector<QRect>& avoid) {
    const int w = size.width();
    const int h = size.height();
    const int min_x = screen.left();
    const int max_x = screen.right() + 1 - w;
    const int min_y = screen.top();
    const int max_y = screen.bottom() + 1 - h;
    std::vector<QPoint> candidates;
    if (!anchor.isEmpty()) {
        // Below and above: right-aligned with the window, slid along its edge onto the screen.
        const int x = clamp_Into(anchor.right() + 1 - w, min_x, max_x);
        candidates.emplace_back(x, anchor.bottom() + 1 + kGap);
        candidates.emplace_back(x, anchor.top() - kGap - h);
        // Beside it: level with its bottom.
        const int y = clamp_Into(anchor.bottom() + 1 - h, min_y, max_y);
        candidates.emplace_back(anchor.right() + 1 + kGap, y);
        candidates.emplace_back(anchor.left() - kGap - w, y);
    }
    const int margin = 8;
    candidates.emplace_back(max_x - margin, max_y - margin);
    candidates.emplace_back(min_x + margin, max_y - margin);
    candidates.emplace_back(max_x - margin, min_y + margin);
    candidates.emplace_back(min_x + margin, min_y + margin);
    for (const QPoint& p : candidates) {
        const QRect r(p, size);
        if (!screen.contains(r) || r.intersects(anchor)) continue;
        if (std::none_of(avoid.begin(), avoid.end(), [&](const QRect& a) { return r.intersects(a); }))
            return p;
    }
    return std::nullopt;
}

}  // namespace QJ_Language_AddIn
