#pragma once
// select_ActiveText: a text box that receives the focus selects its whole
// text, so typing replaces it.
class QWidget;

namespace qj_dialogs {

// Selects the whole text of `widget` if it is a text box; anything else is
// left alone.
void select_ActiveText(QWidget* widget);
// Makes `widget` select its whole text whenever it receives the focus.
void install_SelectOnFocus(QWidget* widget);

}  // namespace qj_dialogs
