#pragma once
// The status bar's word on whether the current cell's text fits its
// control, with the figures and the font that measured it; it also holds
// the rooms and the Qt measurer the "Not fitting" filter checks with.
#include "FitChecks.h"
#include "QtTextMeasurer.h"

class QLabel;
class QStatusBar;

namespace Babelbox {

class Document;

class FitPanel {
public:
    explicit FitPanel(QStatusBar* bar);
    // The rooms of the document's file, read again after another file was opened.
    const FitChecks& follow(const Document& doc);
    void show_Cell(const Document& doc, int row, int col);

private:
    QtTextMeasurer measurer_;
    FitChecks checks_;
    QLabel* label_ = nullptr;
};

}  // namespace Babelbox
