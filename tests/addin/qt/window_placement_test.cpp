// Where the add-in window and its notices go, as rules over rectangles.
#include "WindowTestSupport.h"
#include "qt/WindowPlacement.h"

using namespace window_test;

namespace {
const QRect kScreen(0, 0, 1400, 900);
const QSize kWindow(412, 459);
const QSize kNotice(300, 40);
}  // namespace

TEST(WindowPlacement, TheWindowReturnsWhereItWasElseCentresOnTheHost) {
    struct Case {
        const char* what;
        std::optional<QPoint> last;
        QRect host;
        QPoint expected;
    };
    // Expected points are the host's midpoint less half the window: x 100..1099 gives 599 - 206 =
    // 393, y 100..799 gives 449 - 229 = 220. The edge host's 1093, 570 is pulled back to 1400 -
    // 412 = 988 and 900 - 459 = 441. A saved point that overflows the screen (1300 + 412 > 1400)
    // is dropped rather than clamped, so the window centres on the screen.
    const std::vector<Case> cases = {
        {"first time: centred on the host", std::nullopt, QRect(100, 100, 1000, 700), QPoint(393, 220)},
        {"no host: centred on the screen", std::nullopt, QRect(), QPoint(493, 220)},
        {"a host near the edge: kept on the screen", std::nullopt, QRect(1200, 700, 200, 200),
         QPoint(988, 441)},
        {"where it was", QPoint(30, 40), QRect(100, 100, 1000, 700), QPoint(30, 40)},
        {"where it was is off the screen now", QPoint(1300, 40), QRect(), QPoint(493, 220)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(place_Window(kWindow, c.last, c.host, kScreen), c.expected);
    }
}

TEST(WindowPlacement, ANoticeSitsBesideItsWindowClearOfModalBoxes) {
    const QRect window(400, 200, 412, 459);
    struct Case {
        const char* what;
        QRect anchor;
        std::vector<QRect> avoid;
        std::optional<QPoint> expected;
    };
    // The notice sits 4 pixels off its anchor, right-aligned: 812 - 300 = 512 and 659 + 4 = 663
    // below, 200 - 4 - 40 = 156 above. Beside it, 812 + 4 = 816 with bottoms level (659 - 40 =
    // 619). With no anchor it sits 8 pixels in from the screen's corner, and a box covering the
    // whole screen leaves no place.
    const std::vector<Case> cases = {
        {"below the window, right-aligned", window, {}, QPoint(512, 663)},
        {"above a window at the screen's bottom", QRect(400, 440, 412, 459), {}, QPoint(512, 396)},
        {"above it when a box is below", window, {QRect(300, 640, 700, 200)}, QPoint(512, 156)},
        {"beside it when boxes are below and above",
         window,
         {QRect(300, 660, 700, 200), QRect(300, 100, 700, 100)},
         QPoint(816, 619)},
        {"no window: the screen's corner", QRect(), {}, QPoint(1092, 852)},
        {"nowhere clear", window, {kScreen}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<QPoint> at = place_Beside(kNotice, c.anchor, kScreen, c.avoid);
        EXPECT_EQ(at, c.expected);
        // Only a found place is checked against the screen, the anchor and every box to avoid.
        if (!at) continue;
        const QRect r(*at, kNotice);
        EXPECT_TRUE(kScreen.contains(r));
        EXPECT_FALSE(r.intersects(c.anchor));
        for (const QRect& a : c.avoid) EXPECT_FALSE(r.intersects(a));
    }
    // The log window of a search: too tall for below or above, so right of the
    // window, where the search's Stop stays uncovered.
    EXPECT_EQ(place_Beside(QSize(560, 360), QRect(QPoint(313, 120), kWindow), kScreen, {}), QPoint(729, 219));
}
