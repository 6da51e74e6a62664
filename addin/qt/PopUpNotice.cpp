#include "qt/PopUpNotice.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>
#include <QToolTip>
#include <algorithm>
#include <vector>

#include <qj_dialogs/QtText.h>
#include "engine/AddInPort.h"
#include "qt/WindowPlacement.h"

namespace QJ_Language_AddIn {

namespace {
constexpr int kMaxWidth = 440;

// The modal boxes on screen now, which a notice must leave uncovered.
std::vector<QRect> modal_Boxes(const QWidget* self) {
    std::vector<QRect> out;
    for (const QWidget* w : QApplication::topLevelWidgets())
        if (w != self && w->isVisible() && w->isModal()) out.push_back(w->frameGeometry());
    return out;
}
}  // namespace

PopUpNotice::PopUpNotice(QWidget* anchor, Scheduler scheduler)
    // A tool window of the anchor: above that window only, not above every
    // window of the desktop (a box of the host's included).
    : QLabel(anchor, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus), anchor_(anchor) {
    setObjectName(QStringLiteral("Alert"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setWordWrap(true);
    setMargin(8);
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    setCursor(Qt::PointingHandCursor);
    setToolTip(QStringLiteral("Click to close"));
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
        text = qj_dialogs::to_QString(message);
        display_ms_ = milliseconds;
        appearance_ = 0;
        f.setBold(false);
    } else if (kind == kPopUpError) {
        // The message itself waits on the clipboard (the engine put it there).
        text = qj_dialogs::to_QString(error_ReportText());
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
    const unsigned long id = ++shown_;
    if (place()) {
        show();
        raise();
    } else {
        hide();
    }
    scheduler_(display_ms_, [this, id] {
        if (id == shown_) dismiss();
    });
}

bool PopUpNotice::place() {
    const bool anchored = anchor_ && anchor_->isVisible();
    const QScreen* screen = anchored ? anchor_->screen() : QGuiApplication::primaryScreen();
    if (!screen) return false;
    const std::optional<QPoint> at = place_Beside(size(), anchored ? anchor_->frameGeometry() : QRect(),
                                                  screen->availableGeometry(), modal_Boxes(this));
    if (at) move(*at);
    return at.has_value();
}

void PopUpNotice::dismiss() {
    ++shown_;  // the pending timer finds a newer notice and leaves it
    hide();
    appearance_ = 0;
}

void PopUpNotice::mousePressEvent(QMouseEvent* event) {
    event->accept();
    dismiss();
}

bool PopUpNotice::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if ((type == QEvent::Show || type == QEvent::Move || type == QEvent::Resize) && watched != this &&
        watched->isWidgetType()) {
        const auto* w = static_cast<QWidget*>(watched);
        if (w->isWindow() && (w->isModal() || w == anchor_) && isVisible() && !place()) hide();
    }
    return false;
}

void PopUpNotice::showEvent(QShowEvent* event) {
    QLabel::showEvent(event);
    // Boxes that open, and the window that moves, while the notice is up.
    if (!watching_) qApp->installEventFilter(this);
    watching_ = true;
}

void PopUpNotice::hideEvent(QHideEvent* event) {
    QLabel::hideEvent(event);
    if (watching_) {
        qApp->removeEventFilter(this);
        watching_ = false;
    }
}

}  // namespace QJ_Language_AddIn
