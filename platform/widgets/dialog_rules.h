#pragma once

class QApplication;
class QDialog;
class QWidget;

namespace ui {

// The rules every window of the application follows, installed once at start-up:
// - a dialog that is shown puts the focus on its first input field as laid out,
//   unless its window set a focus itself since it was last hidden;
// - the fixed and minimum widths of input fields, lists and grids, and the
//   fixed width of dialogs, given in pixels of the design font, are widened
//   once, before they are first shown, to hold the same text in their own font.
void installDialogRules(QApplication& app);

// The first enabled, visible, writable input field of the dialog in reading
// order (top row first, leftmost in it); nullptr for none.
QWidget* firstInputField(QDialog* dialog);

} // namespace ui
