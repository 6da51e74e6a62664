#pragma once
// The add-in window in Qt Widgets: a thin view over the engine's frmAddIn
// object. Every control carries the object name of the window's control.
// A click copies what the user typed, ticked and selected into the object's
// fields, runs the handler, then shows the fields again; during a handler the
// port asks for refresh() so counters, bars and lists stay current.
#include <QElapsedTimer>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/FieldSync.h"
#include "engine/frmAddIn.h"
#include "qt/LogBox.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QStatusBar;
class QTabWidget;

namespace QJ_Language_AddIn {

class AddInView : public QWidget, private frmAddIn::Listener, private FieldView {
    Q_OBJECT
public:
    // Messages of a handler's unexpected error go to `port`. The view listens
    // to `form` while it lives.
    AddInView(frmAddIn& form, AddInPort& port);
    ~AddInView() override;

    // Shows the fields that changed since they were last shown; during a
    // handler the logs catch up only a few times a second.
    void refresh();
    // refresh, the logs included whatever the time: before a modal box holds
    // the handler, so the window under it shows where the handler stands.
    void refresh_Now();
    // Copies the user's edits into the fields.
    void pull();
    // pull, the handler, refresh; refused (false) while another handler runs,
    // since the engine is not re-entrant: only Stop reaches it meanwhile.
    bool run_Handler(const std::function<void()>& handler);
    [[nodiscard]] bool busy() const { return busy_; }

    // The window's one size: 6180 x 6885 twips at the screen's resolution.
    [[nodiscard]] QSize fixed_Size() const;
    // Before it is shown: where it was when last hidden, else centred on the
    // host's window (the active one, whose menu opened it). A shown window stays.
    void place_ForShow();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void fields_Changed() override { refresh(); }


    void build_ProjectTab(QWidget* page);
    void build_ProcessTab(QWidget* page);
    void build_ExcludeTab(QWidget* page);
    void build_OptionsTab(QWidget* page);
    void build_LogsTab(QWidget* page);
    QPushButton* button(QWidget* parent, const char* name, const QString& caption, const QString& tip,
                        const std::function<void()>& handler);
    void refresh_All(bool all, bool logs_now = false);
    void show_Logs(bool all, bool now);
    [[nodiscard]] QListWidget* list_Of(FieldList which) const;

    // FieldView: the fields reach the widgets.
    void show_Text(FieldText which, const std::string& text) override;
    void show_Option(std::size_t index, bool checked) override;
    void show_Type(std::size_t index, bool checked) override;
    void fill_List(FieldList which, const std::vector<ListItem>& rows) override;
    void show_Row(FieldList which, std::size_t index, const ListItem& row, bool text_changed) override;
    void show_CurrentRow(long row) override;
    void show_Bar(std::size_t index, int max, int value, bool visible) override;
    void show_Enabled(const std::array<bool, 6>& enabled) override;
    void show_Tab(int tab) override;
    std::string typed_Text(FieldText which) override;
    bool option_Checked(std::size_t index) override;
    bool type_Checked(std::size_t index) override;
    std::size_t row_Count(FieldList which) override;
    bool row_Selected(FieldList which, std::size_t index) override;
    long current_Row() override;
    int current_Tab() override;

    frmAddIn& form_;
    AddInPort& port_;
    bool busy_ = false;
    std::optional<QPoint> last_pos_;  // where it was when last hidden
    FieldSync fields_;

    QTabWidget* SSTab_Main_ = nullptr;
    QLineEdit* Text_LanguageFile_ = nullptr;
    QLineEdit* Text_ProjectLanguage_ = nullptr;
    QLineEdit* Text_ProjectName_ = nullptr;
    QPushButton* ButtonPlus_save_ = nullptr;
    QPushButton* cmdProcessProject_ = nullptr;
    QPushButton* Command_AddManually_ = nullptr;
    QPushButton* ButtonPlus_Cancel_ = nullptr;
    QPushButton* cmdCancel_ = nullptr;
    QListWidget* ListBox_Components_ = nullptr;
    QListWidget* List_KeywordsToExclude_Instr_ = nullptr;
    QListWidget* List_KeywordsToExclude_Separated_ = nullptr;
    std::array<QCheckBox*, 6> types_{};  // chkFRM, chkBAS, chkCLS, chkCTL, chkPAG, chkDOB
    // deletelan, simulation, components, source code, ask, update changed
    std::array<QCheckBox*, 6> options_{};
    QComboBox* Combo_Codepage_ = nullptr;
    QLabel* Label_DetectedCodepage_ = nullptr;
    QLabel* Label_ReplacedCount_ = nullptr;
    QLabel* Label_IgnoredCount_ = nullptr;
    QLabel* Label_HeldCount_ = nullptr;
    QPlainTextEdit* Text_Log_held_ = nullptr;
    QPlainTextEdit* Text_Log_replace_ = nullptr;
    QPlainTextEdit* Text_Log_ignore_ = nullptr;
    std::unique_ptr<LogBox> replace_box_, ignore_box_, held_box_;
    QElapsedTimer since_logs_;             // during a handler the logs are shown a few times a second
    std::array<QProgressBar*, 3> bars_{};  // main, extraction, sub
    QStatusBar* StatusBar_Main_ = nullptr;
    QLabel* panel1_ = nullptr;
};

}  // namespace QJ_Language_AddIn
