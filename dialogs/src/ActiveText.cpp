/*
 * Makes text boxes select their whole text on focus. A filter owned by the widget watches for
 * FocusIn and, once the focus change is over, selects all of a line, plain or rich text box.
 */
#include "qj_dialogs/ActiveText.h"

#include <QEvent>
#include <QLineEdit>
#include <QObject>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTimer>

namespace qj_dialogs {

void select_ActiveText(QWidget* widget) {
    if (auto* line = qobject_cast<QLineEdit*>(widget)) {
        line->selectAll();
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(widget)) {
        plain->selectAll();
    } else if (auto* rich = qobject_cast<QTextEdit*>(widget)) {
        rich->selectAll();
    }
}

namespace {
class SelectOnFocus : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn) {
            auto* widget = qobject_cast<QWidget*>(watched);
            // After the focus change: a mouse press would otherwise place
            // the cursor and drop the selection again.
            QTimer::singleShot(0, widget, [widget] { select_ActiveText(widget); });
        }
        // Returning false lets the widget still handle the event itself.
        return false;
    }
};
}  // namespace

void install_SelectOnFocus(QWidget* widget) {
    // Giving the filter the widget as parent ties its life to the widget's.
    if (widget) widget->installEventFilter(new SelectOnFocus(widget));
}

}  // namespace qj_dialogs
