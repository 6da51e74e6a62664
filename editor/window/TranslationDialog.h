#pragma once
// Form_translation, "Translation window": one translation at a time, the
// original (first language column) above, the translation below, Next and
// Previous through the rows of the same language. Modeless, one instance,
// owned by the main window.
#include <QDialog>

#include "GridPlace.h"
#include "TranslationSession.h"
#include "UserPort.h"
#include "Workbench.h"

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace Babelbox {

class Form_translation : public QDialog {
    Q_OBJECT
public:
    // `parent` owns the dialog; `grid` is its grid, over `doc`; the two
    // options are kept in the preferences file `ini_file`.
    Form_translation(QWidget* parent, Document& doc, Workbench& workbench, GridPlace& grid, UserPort& prompts,
                     std::string ini_file);

    // Reads the two options from the preferences file into the check boxes.
    void load_Preferences();
    void open_On(int row, int col);
    void set_Info(int OriginaleLanguage_Col, int ColToSend, int RowToSend,
                  const std::string& OriginalLanguage_Message, const std::string& ActualCellMessage,
                  const std::string& String_ID, const std::string& Target_Language);
    // The grid's current cell moved: the dialog follows unless its text was edited.
    void follow(int row, int col);
    // The document changed: the cell shown is loaded again when it changed
    // underneath and its text in the dialog was not edited.
    void reload_If_Stale();
    void focus_Translated();
    [[nodiscard]] TranslationSession& session() { return session_; }

    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void show_View();
    // Runs one of commit, Next or Previous; a failure is reported and the
    // dialog stays on its cell.
    bool run(void (TranslationSession::*step)(const std::string&));
    void sync_Options();
    // The checks of the text as it is being typed, under the box.
    void show_Checks();

    Document& doc_;
    Workbench& workbench_;
    GridPlace& grid_;
    UserPort& prompts_;
    const std::string ini_file_;
    TranslationSession session_;
    QLabel* label_original_;
    QLabel* label_translated_;
    QPlainTextEdit* text_original_;
    QPlainTextEdit* text_translated_;
    QLabel* checks_;
    QPushButton* use_forms_;
    QPushButton* copy_;
    QPushButton* previous_;
    QPushButton* next_;
    QPushButton* ok_;
    QPushButton* cancel_;
    QCheckBox* next_empty_;
    QCheckBox* overwrite_similar_;
};

}  // namespace Babelbox
