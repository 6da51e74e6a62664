#pragma once
// The add-in window as the host's Connect sees it: the engine's frmAddIn
// object, its Qt view and the port with real widgets, created together and
// owned by one AddInWindow.
#include <memory>
#include <string>

#include "engine/AddInWindow.h"

namespace QJ_Language_AddIn {

class frmAddIn;
class AddInView;
class WidgetPort;
class PortDialogs;

// Windows that use `ConfigFileName` as their config.ini. Each call of the
// factory makes a new window object, not loaded yet; Connect shows, hides and
// unloads it. A QApplication must exist before the first call.
AddInWindowFactory qt_AddInWindowFactory(std::string ConfigFileName);

// While a handler runs (view().busy(): a processing run, an orphan search)
// the host must neither unload nor destroy the window: the handler is still
// working in it. Stop is the one control that reaches it meanwhile.
class AddInWindowQt final : public AddInWindow {
public:
    // `dialogs`: null for Qt's modal dialogs (tests answer from a script).
    explicit AddInWindowQt(std::string ConfigFileName, std::unique_ptr<PortDialogs> dialogs = nullptr);
    ~AddInWindowQt() override;
    AddInWindowQt(const AddInWindowQt&) = delete;
    AddInWindowQt& operator=(const AddInWindowQt&) = delete;

    void set_VBInstance(VBE* instance) override;
    void set_UnloadHandler(std::function<void()> handler) override;
    void Show() override;
    void Hide() override;
    void Unload() override;
    [[nodiscard]] bool Loaded() const override;
    [[nodiscard]] bool Visible() const override;

    [[nodiscard]] frmAddIn& form() { return *form_; }
    [[nodiscard]] AddInView& view() { return *view_; }
    [[nodiscard]] WidgetPort& port() { return *port_; }

private:
    std::unique_ptr<WidgetPort> port_;
    std::unique_ptr<frmAddIn> form_;
    std::unique_ptr<AddInView> view_;
};

}  // namespace QJ_Language_AddIn
