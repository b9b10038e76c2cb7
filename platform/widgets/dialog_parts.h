#pragma once

#include <QSize>
#include <QString>
#include <initializer_list>

class QDialog;
class QHBoxLayout;
class QLayout;
class QLineEdit;
class QPushButton;
class QWidget;

// The scaffolding the small dialogs share. Controls are made where the caller
// asks for them, so the tab order stays the order of the calls.
namespace ui {

// A title bar with the close box alone and a border that does not resize.
void setFixedBorder(QDialog* dialog);

// A record dialog's window: its objectName and caption, a title bar with the
// system menu and close box, and its fixed size.
void setUpRecordWindow(QDialog* dialog, const QString& name, const QString& caption, QSize size);

// A push button with its caption and object name.
QPushButton* createButton(const QString& caption, const QString& name, QWidget* parent);

// A line edit with its object name; a minimum width of 0 leaves the default.
QLineEdit* createLineEdit(const QString& name, QWidget* parent, int minimumWidth = 0);
// A field that shows a value the operator cannot type (a picked resident's name): read-only, navy.
QLineEdit* createValueEdit(const QString& name, QWidget* parent);
// The same, showing dots for what is typed.
QLineEdit* createPasswordEdit(const QString& name, QWidget* parent, int minimumWidth = 0);

enum class RowAlign { Right, Centre };
// The buttons side by side, pushed to the right or centred.
QHBoxLayout* createButtonRow(std::initializer_list<QPushButton*> buttons, RowAlign align);
// "确定" as BitBtn1 and "取消" as BitBtn2, in a row.
QHBoxLayout* createOkCancelRow(QWidget* parent, QPushButton*& ok, QPushButton*& cancel, RowAlign align);

// The fields above their buttons with room around them, as the small edit
// dialogs have it; the dialog keeps the size of its contents.
void stackFieldsAndButtons(QDialog* dialog, QLayout* fields, QLayout* buttons);

} // namespace ui
