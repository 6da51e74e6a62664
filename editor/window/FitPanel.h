#pragma once
// The status bar's word on whether the current cell's text fits its
// control, with the figures and the font that measured it, and the
// preview of the text in its control and of its whole form (docks the View
// menu shows); it also
// holds the rooms and the Qt measurer the "Not fitting" filter checks with.
#include "FitChecks.h"
#include "QtTextMeasurer.h"

class QAction;
class QDockWidget;
class QLabel;
class QMainWindow;
class QStatusBar;

namespace Babelbox {
class FitPreview;
class FormPreview;
}

namespace Babelbox {

class Document;

class FitPanel {
public:
    explicit FitPanel(QStatusBar* bar);
    // The rooms of the document's file, read again after another file was opened.
    const FitChecks& follow(const Document& doc);
    // The rooms and their checks, for the grid's tint.
    [[nodiscard]] FitChecks& checks() { return checks_; }
    void show_Cell(const Document& doc, int row, int col);
    // The preview's dock (Dock_FitPreview, hidden at first) in `window`;
    // gives the action that shows it.
    QAction* add_Preview(QMainWindow* window);
    // The form preview's dock (Dock_FormPreview, hidden at first): the
    // current text's whole form in the cell's language.
    QAction* add_FormPreview(QMainWindow* window);

private:
    void show_Form(const Document& doc, int row, int col);
    QtTextMeasurer measurer_;
    FitChecks checks_;
    QLabel* label_ = nullptr;
    QDockWidget* dock_ = nullptr;
    FitPreview* preview_ = nullptr;
    QDockWidget* form_dock_ = nullptr;
    FormPreview* form_preview_ = nullptr;
    QLabel* form_summary_ = nullptr;
};

}  // namespace Babelbox
