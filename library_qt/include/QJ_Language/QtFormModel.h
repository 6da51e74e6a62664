#pragma once
// Lets Main::TranslateComponent translate a Qt form: the form's objectName is
// its Name, the window title its Caption, and the dynamic properties "Tag"
// and "Index" stand for the Tag and the control-array index.
#include <QPointer>
#include <QWidget>
#include <memory>
#include <vector>

#include "QJ_Language/FormModel.h"

namespace QJ_Language {

// One named widget (or action) of a form. VB property names map to Qt ones:
// Caption -> text or title, ToolTipText -> toolTip, Text -> text or
// plainText; any other name is taken as the Qt property of that name.
class QtControlModel : public ControlModel {
public:
    explicit QtControlModel(QObject* object);
    [[nodiscard]] std::string Name() const override;
    [[nodiscard]] std::optional<long> Index() const override;
    bool set_Property(std::string_view PropertyName, const std::string& value) override;

private:
    QPointer<QObject> object_;
};

class QtFormModel : public FormModel {
public:
    explicit QtFormModel(QWidget& form);

    [[nodiscard]] std::string Name() const override;
    [[nodiscard]] std::string Caption() const override;
    void set_Caption(const std::string& value) override;
    [[nodiscard]] std::string Tag() const override;
    void set_Tag(const std::string& value) override;

    // The named descendant widgets and actions, each parent's children in the
    // order they were added, depth first. Qt's own internal children (names
    // beginning with "qt_") are left out. Counting takes a fresh list.
    [[nodiscard]] std::size_t count_Controls() const override;
    [[nodiscard]] ControlModel& get_Control(std::size_t position) override;

private:
    [[nodiscard]] QWidget& form() const;
    QPointer<QWidget> form_;
    mutable std::vector<std::unique_ptr<QtControlModel>> controls_;
};

// Makes the library's "yield to the message loop" hook process pending Qt
// events, so long library operations let the windows repaint.
void install_QtYieldHandler();

}  // namespace QJ_Language
