/*
 * Small factories for the windows, fields, button rows and layouts of dialogs. The object names
 * given here let style sheets and findChild() reach the controls. A dialog typically makes its
 * controls, gathers the buttons in a row, and hands fields and row to stackFieldsAndButtons(),
 * which installs the dialog's layout and ties its size to it.
 */
#include "platform/widgets/dialog_parts.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ui {

void setFixedBorder(QDialog* dialog)
{
    dialog->setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
}

void setUpRecordWindow(QDialog* dialog, const QString& name, const QString& caption, QSize size)
{
    dialog->setObjectName(name);
    dialog->setWindowTitle(caption);
    // This replaces all the window flags, and Qt hides a visible window when they change, so it
    // belongs before the dialog is shown.
    dialog->setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    dialog->setFixedSize(size);
}

QPushButton* createButton(const QString& caption, const QString& name, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    return button;
}

QLineEdit* createLineEdit(const QString& name, QWidget* parent, int minimumWidth)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    if (minimumWidth > 0)
        edit->setMinimumWidth(minimumWidth);
    return edit;
}

QLineEdit* createValueEdit(const QString& name, QWidget* parent)
{
    QLineEdit* edit = createLineEdit(name, parent);
    // Being read-only also keeps firstInputField() from choosing this field for the first focus.
    edit->setReadOnly(true);
    edit->setStyleSheet(QStringLiteral("QLineEdit { color: navy; }"));
    return edit;
}

QLineEdit* createPasswordEdit(const QString& name, QWidget* parent, int minimumWidth)
{
    QLineEdit* edit = createLineEdit(name, parent, minimumWidth);
    edit->setEchoMode(QLineEdit::Password);
    return edit;
}

QHBoxLayout* createButtonRow(std::initializer_list<QPushButton*> buttons, RowAlign align)
{
    auto* row = new QHBoxLayout;
    // The stretch in front takes all the spare width and pushes the buttons right; a second one
    // behind them shares it equally and centres them.
    row->addStretch();
    for (QPushButton* button : buttons)
        row->addWidget(button);
    if (align == RowAlign::Centre)
        row->addStretch();
    // The row has no parent yet; the layout it is added to takes it over.
    return row;
}

QHBoxLayout* createOkCancelRow(QWidget* parent, QPushButton*& ok, QPushButton*& cancel, RowAlign align)
{
    // OK is created before Cancel, which puts it first in the tab order.
    ok = createButton(QStringLiteral("确定"), QStringLiteral("BitBtn1"), parent);
    cancel = createButton(QStringLiteral("取消"), QStringLiteral("BitBtn2"), parent);
    return createButtonRow({ok, cancel}, align);
}

void stackFieldsAndButtons(QDialog* dialog, QLayout* fields, QLayout* buttons)
{
    // Passing the dialog installs this as its top layout, so the dialog must not have one already.
    auto* layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(30, 24, 30, 18);
    layout->setSpacing(16);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    // The dialog follows the layout's size hint, also when a field is shown or hidden later, and
    // cannot be resized by hand.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

} // namespace ui
