/*
 * Joins the engine's frmAddIn, its Qt view and the WidgetPort into one AddInWindow. The host's
 * calls go to the form first, and the view then follows the form's state. The port is built first,
 * the form on the port, the view on both, and the port learns of the view last.
 */
#include "qt/AddInWindowQt.h"

#include <utility>

#include "engine/frmAddIn.h"
#include "qt/AddInView.h"
#include "qt/WidgetPort.h"

namespace QJ_Language_AddIn {

// Members are initialised in declaration order (port_, form_, view_), and that is the order each
// reference passed here needs.
AddInWindowQt::AddInWindowQt(std::string ConfigFileName, std::unique_ptr<PortDialogs> dialogs)
    : port_(std::make_unique<WidgetPort>(std::move(dialogs))),
      form_(std::make_unique<frmAddIn>(*port_, std::move(ConfigFileName))),
      view_(std::make_unique<AddInView>(*form_, *port_)) {
    port_->set_View(view_.get());
}

AddInWindowQt::~AddInWindowQt() {
    // The port's windows (pop-up, log) go before the view they sit on.
    port_.reset();
}

void AddInWindowQt::set_VBInstance(VBE* instance) {
    form_->set_VBInstance(instance);
}

void AddInWindowQt::set_UnloadHandler(std::function<void()> handler) {
    form_->set_UnloadHandler(std::move(handler));
}

void AddInWindowQt::Show() {
    form_->Show();
    // The project's codepage is guessed on the first show only; the view is refreshed so that it
    // displays the guess.
    if (!form_->codepage_Guessed()) {
        form_->guess_ProjectCodepage();
        view_->refresh();
    }
    view_->place_ForShow();
    view_->show();
    view_->raise();
    view_->activateWindow();
}

void AddInWindowQt::Hide() {
    form_->Hide();
    view_->hide();
}

void AddInWindowQt::Unload() {
    // Unload stores the options as ticked, also when no click has carried them over yet.
    if (form_->Loaded() && !view_->busy()) view_->pull();
    form_->Unload();
    view_->hide();
}

bool AddInWindowQt::Loaded() const {
    return form_->Loaded();
}

bool AddInWindowQt::Visible() const {
    return form_->Visible();
}

AddInWindowFactory qt_AddInWindowFactory(std::string ConfigFileName) {
    return [config = std::move(ConfigFileName)]() -> std::unique_ptr<AddInWindow> {
        return std::make_unique<AddInWindowQt>(config);
    };
}

}  // namespace QJ_Language_AddIn
