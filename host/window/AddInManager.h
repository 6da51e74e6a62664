#pragma once
// The Add-In Manager: the registered add-ins with their load behaviour. The
// user ticks which are loaded and which load at start-up; OK connects (mode
// 0, after start-up) or disconnects them and stores the start-up choice.
#include <QDialog>
#include <string>
#include <vector>

class QCheckBox;
class QPlainTextEdit;
class QTableWidget;

namespace qjvbhost {

class HostModel;

class AddInManager final : public QDialog {
    Q_OBJECT
public:
    AddInManager(HostModel& model, QWidget* parent = nullptr);
    // What OK does; Cancel changes nothing.
    void apply();

private:
    struct Choice {
        std::string ProgID;
        std::string DisplayName;
        std::string Description;
        bool loaded = false;
        bool startup = false;
    };
    void show_Choice(int row);
    void take_Checks();
    void update_Row(int row);

    HostModel& model_;
    std::vector<Choice> choices_;
    QTableWidget* list_;
    QCheckBox* loaded_;
    QCheckBox* startup_;
    QPlainTextEdit* description_;
};

}  // namespace qjvbhost
