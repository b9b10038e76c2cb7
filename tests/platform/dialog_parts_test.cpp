/*
 * Checks the helpers that build small dialogs: button rows, line edits, the window border and the
 * final stacking. The helpers take the dialog as parent and return plain Qt objects, so the tests
 * look at object names, order in the layout, window flags and sizes. The last test puts the parts
 * together the way a dialog would, fields first and buttons below, and shows the result.
 */
#include "platform/widgets/dialog_parts.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// What stands in the row from left to right: a button's caption, or "~" for free space.
QStringList rowOf(QHBoxLayout* row)
{
    QStringList items;
    for (int i = 0; i < row->count(); ++i) {
        // A spacer has no widget, so the cast gives null and the item becomes "~". A widget that
        // is not a push button would also be shown as "~".
        auto* button = qobject_cast<QPushButton*>(row->itemAt(i)->widget());
        items.append(button ? button->text() : QStringLiteral("~"));
    }
    return items;
}

TEST(DialogParts, OkAndCancelAreBitBtn1AndBitBtn2OnTheRightOrCentred)
{
    QDialog dialog;
    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;
    // Both pointers are set by the call. The second call below replaces them with new buttons.
    QHBoxLayout* right = ui::createOkCancelRow(&dialog, ok, cancel, ui::RowAlign::Right);
    EXPECT_EQ(ok->objectName(), QStringLiteral("BitBtn1"));
    EXPECT_EQ(cancel->objectName(), QStringLiteral("BitBtn2"));
    EXPECT_EQ(rowOf(right), (QStringList{QStringLiteral("~"), QStringLiteral("确定"), QStringLiteral("取消")}));
    // The row was not installed in the dialog, so the test frees it. Deleting a layout leaves its
    // buttons alone; they remain children of the dialog.
    delete right;

    QHBoxLayout* centred = ui::createOkCancelRow(&dialog, ok, cancel, ui::RowAlign::Centre);
    EXPECT_EQ(rowOf(centred),
              (QStringList{QStringLiteral("~"), QStringLiteral("确定"), QStringLiteral("取消"), QStringLiteral("~")}));
    delete centred;
}

TEST(DialogParts, EditsCarryTheirNameAndPasswordsAreMasked)
{
    QDialog dialog;
    QLineEdit* plain = ui::createLineEdit(QStringLiteral("Edit1"), &dialog, 180);
    QLineEdit* password = ui::createPasswordEdit(QStringLiteral("Edit2"), &dialog);
    EXPECT_EQ(plain->objectName(), QStringLiteral("Edit1"));
    // The given width is a lower limit.
    EXPECT_EQ(plain->minimumWidth(), 180);
    EXPECT_EQ(plain->echoMode(), QLineEdit::Normal);
    EXPECT_EQ(password->objectName(), QStringLiteral("Edit2"));
    EXPECT_EQ(password->echoMode(), QLineEdit::Password);
}

TEST(DialogParts, AFixedBorderHasTheCloseBoxAlone)
{
    QDialog dialog;
    ui::setFixedBorder(&dialog);
    EXPECT_TRUE(dialog.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(dialog.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(dialog.windowFlags() & Qt::WindowMaximizeButtonHint);
}

TEST(DialogParts, StackedDialogKeepsTheSizeOfItsContents)
{
    QDialog dialog;
    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;
    auto* fields = new QHBoxLayout;
    fields->addWidget(ui::createLineEdit(QStringLiteral("Edit1"), &dialog, 180));
    ui::stackFieldsAndButtons(&dialog, fields, ui::createOkCancelRow(&dialog, ok, cancel, ui::RowAlign::Right));
    dialog.show();
    EXPECT_EQ(dialog.size(), dialog.sizeHint());
    // Equal minimum and maximum sizes mean the user cannot resize the dialog.
    EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
}

} // namespace
