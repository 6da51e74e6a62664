#pragma once
// The person port with Qt's modal boxes, shared by the Qt programs: message
// boxes, the input box and the hourglass. The status text belongs to a
// program's window, so it does nothing here; a window that has a status bar
// overrides it. Tests derive and answer from a script, so no test waits on a box.
#include <string>
#include <string_view>

#include "qj_dialogs/PersonPort.h"

class QWidget;

namespace qj_dialogs {

class QtPersonPort : public PersonPort {
public:
    // owner: the window the boxes are modal to (may be null); default_title:
    // the title of a box asked for without one.
    explicit QtPersonPort(QWidget* owner = nullptr, std::string default_title = {});
    ~QtPersonPort() override;
    QtPersonPort(const QtPersonPort&) = delete;
    QtPersonPort& operator=(const QtPersonPort&) = delete;

    void set_Owner(QWidget* owner) { owner_ = owner; }
    [[nodiscard]] QWidget* owner() const { return owner_; }

    bool ask_YesNo(std::string_view prompt, std::string_view title, Icon icon) override;
    Answer ask_YesNoCancel(std::string_view prompt, std::string_view title, Icon icon) override;
    void show_Message(std::string_view text, std::string_view title, Icon icon = Icon::Information) override;
    std::string ask_Choice(std::string_view prompt, std::string_view title, const std::vector<std::string>& items,
                           std::size_t selected) override;
    std::string ask_Input(std::string_view prompt, std::string_view title,
                          std::string_view default_text) override;
    void show_Status(std::string_view) override {}
    // The wait cursor over the whole application.
    void set_Busy(bool busy) override;

protected:
    // The title a box shows: `title`, or the default one when it is empty.
    [[nodiscard]] std::string box_Title(std::string_view title) const;

private:
    QWidget* owner_;
    std::string default_title_;
    bool busy_ = false;
};

}  // namespace qj_dialogs
