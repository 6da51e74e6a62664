#include "qt/AddInWindowQt.h"

#include <memory>

#include "engine/frmAddIn.h"

namespace QJ_Language_AddIn {

namespace {
// Until the widgets land: the engine object behind a port that answers No.
class SilentPort final : public AddInPort {
public:
    void set_StatusText(std::string_view) override {}
    void set_ProgressVisible(ProgressBarId, bool) override {}
    void set_ProgressMax(ProgressBarId, long) override {}
    void set_ProgressValue(ProgressBarId, long) override {}
    void show_PopUp(std::string_view, long, long) override {}
    bool ask_YesNo(std::string_view, std::string_view, MessageIcon) override { return false; }
    void show_Message(std::string_view, std::string_view, MessageIcon) override {}
    std::string input_Box(std::string_view, std::string_view, std::string_view) override { return {}; }
    std::optional<std::string> show_FileDialog(const FileDialogRequest&) override { return std::nullopt; }
    void clipboard_Clear() override {}
    void clipboard_SetText(std::string_view) override {}
    void open_LogWindow() override {}
    void show_LogText(std::string_view, std::string_view) override {}
    void DoEvents() override {}
    void set_Hourglass(bool) override {}
    std::string time_Text() override { return {}; }
};

class AddInWindowQt final : public AddInWindow {
public:
    explicit AddInWindowQt(std::string config) : form_(port_, std::move(config)) {}
    void set_VBInstance(VBE* instance) override { form_.set_VBInstance(instance); }
    void set_Connect(Connect* connect) override { form_.set_Connect(connect); }
    void Show() override { form_.Show(); }
    void Hide() override { form_.Hide(); }
    void Unload() override { form_.Unload(); }
    [[nodiscard]] bool Loaded() const override { return form_.Loaded(); }
    [[nodiscard]] bool Visible() const override { return form_.Visible(); }

private:
    SilentPort port_;
    frmAddIn form_;
};
}  // namespace

AddInWindowFactory qt_AddInWindowFactory(std::string ConfigFileName) {
    return [config = std::move(ConfigFileName)]() -> std::unique_ptr<AddInWindow> {
        return std::make_unique<AddInWindowQt>(config);
    };
}

}  // namespace QJ_Language_AddIn
