#include "qt/PopUpNotice.h"

#include <QJ_Language/Ini.h>

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QToolTip>
#include <algorithm>

#include "engine/AddInPort.h"
#include "qt/QtText.h"

namespace QJ_Language_AddIn {

std::string issue_TrackerAddress() {
    return std::string(QJ_Language::Ini::kHomePage) + "/issues";
}

namespace {
constexpr long kErrorReportMs = 32000;
constexpr int kMargin = 8;
constexpr int kMaxWidth = 440;
}  // namespace

PopUpNotice::PopUpNotice(QWidget* anchor, Scheduler scheduler)
    : QLabel(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), anchor_(anchor) {
    setObjectName(QStringLiteral("Alert"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setWordWrap(true);
    setMargin(8);
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    set_Scheduler(std::move(scheduler));
}

void PopUpNotice::set_Scheduler(Scheduler scheduler) {
    if (scheduler) {
        scheduler_ = std::move(scheduler);
        return;
    }
    scheduler_ = [this](long ms, std::function<void()> expire) {
        QTimer::singleShot(static_cast<int>(ms), this, std::move(expire));
    };
}

void PopUpNotice::ShowPopUpMessage(std::string_view message, long milliseconds, long kind) {
    QString text;
    QFont f = font();
    QPalette pal = QToolTip::palette();
    if (kind == kPopUpNotice || kind == kPopUpWarning) {
        text = q(message);
        display_ms_ = milliseconds;
        appearance_ = 0;
        f.setBold(false);
    } else if (kind == kPopUpError) {
        // The message itself waits on the clipboard (the engine put it there).
        text = QStringLiteral("Please paste the error to ") + q(issue_TrackerAddress());
        display_ms_ = kErrorReportMs;
        appearance_ = 255;
        f.setBold(true);
        pal.setColor(QPalette::Window, QColor(255, 214, 214));
        pal.setColor(QPalette::WindowText, QColor(128, 0, 0));
    } else {
        return;
    }
    setFont(f);
    setPalette(pal);
    setText(text);
    // As wide as the text on one line, up to a limit; then as high as it wraps.
    const int width =
        std::min(kMaxWidth, fontMetrics().horizontalAdvance(text) + 2 * (margin() + frameWidth()) + 4);
    resize(width, heightForWidth(width));
    place();
    show();
    raise();
    const unsigned long id = ++shown_;
    scheduler_(display_ms_, [this, id] {
        if (id != shown_) return;
        hide();
        appearance_ = 0;
    });
}

void PopUpNotice::place() {
    QRect area;
    if (anchor_ && anchor_->isVisible())
        area = QRect(anchor_->mapToGlobal(QPoint(0, 0)), anchor_->size());
    else if (const QScreen* screen = QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    move(area.right() - width() - kMargin, area.bottom() - height() - kMargin * 5);
}

}  // namespace QJ_Language_AddIn
