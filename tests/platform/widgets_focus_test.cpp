/*
 * Shows a dialog with controls of several kinds and sends Enter to whichever has the focus, to
 * check where ui::EnterMovesFocus leads it. Enter walks along the tab order up to the memo, which
 * keeps it for a new line; a focused button takes it as a press. Clicks on the default button are
 * counted, as the walk must not set it off.
 */
#include "platform/widgets/currencyedit.h"
#include "platform/widgets/dateedit.h"
#include "platform/widgets/enter_moves_focus.h"
#include "platform/widgets/picklist.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// An edit dialog as the windows build them: edits, a list, a memo, a default button.
class WidgetsFocusTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto* layout = new QVBoxLayout(&dialog);
        // The layout makes each control a child of the dialog, which then owns it. The order of
        // adding is also the tab order the tests rely on.
        for (QWidget* w : std::initializer_list<QWidget*>{edit1, date, list, money, box, memo, ok})
            layout->addWidget(w);
        list->fill(QString(), {QStringLiteral("一"), QStringLiteral("二")});
        // In a QDialog, Enter in an edit normally presses the default button, so this is what the
        // walk has to prevent.
        ok->setDefault(true);
        QObject::connect(ok, &QPushButton::clicked, [this] { ++okPressed; });
        ui::EnterMovesFocus::install(&dialog);
        dialog.show();
        // focusWidget() stays null until the window is active, so activation is worked off before
        // a test sets the focus.
        dialog.activateWindow();
        QApplication::processEvents();
    }
    void press(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        // Looked up for each key, because the key before may have moved the focus.
        QWidget* target = QApplication::focusWidget();
        ASSERT_NE(target, nullptr);
        QKeyEvent down(QEvent::KeyPress, key, mods, key == Qt::Key_Return ? QStringLiteral("\r") : QString());
        QApplication::sendEvent(target, &down);
    }

    QDialog dialog;
    QLineEdit* edit1 = new QLineEdit;
    ui::DateEdit* date = new ui::DateEdit;
    ui::PickList* list = new ui::PickList;
    ui::CurrencyEdit* money = new ui::CurrencyEdit;
    QCheckBox* box = new QCheckBox(QStringLiteral("保存后继续添加"));
    QPlainTextEdit* memo = new QPlainTextEdit;
    QPushButton* ok = new QPushButton(QStringLiteral("确定"));
    int okPressed = 0;
};

TEST_F(WidgetsFocusTest, EnterMovesThroughTheControlsWithoutPressingTheDefaultButton)
{
    edit1->setFocus();
    // Each press starts where the last one ended. The button is not in the list because the memo
    // before it keeps Enter.
    const QList<QWidget*> order{date, list, money, box, memo};
    for (QWidget* next : order) {
        press(Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), next) << next->metaObject()->className();
    }
    EXPECT_EQ(okPressed, 0);
    EXPECT_TRUE(dialog.isVisible());
}

TEST_F(WidgetsFocusTest, KeypadEnterMovesToo)
{
    edit1->setFocus();
    press(Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(QApplication::focusWidget(), date);
}

TEST_F(WidgetsFocusTest, DisabledControlsAreSkipped)
{
    date->setEnabled(false);
    list->setEnabled(false);
    edit1->setFocus();
    press(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), money);
}

TEST_F(WidgetsFocusTest, MemoKeepsEnterForANewLine)
{
    memo->setFocus();
    memo->insertPlainText(QStringLiteral("第一行"));
    press(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), memo);
    EXPECT_EQ(memo->toPlainText(), "第一行\n");
    EXPECT_EQ(okPressed, 0);
}

TEST_F(WidgetsFocusTest, EnterOnAFocusedButtonPressesIt)
{
    ok->setFocus();
    press(Qt::Key_Return);
    EXPECT_EQ(okPressed, 1);
}

TEST_F(WidgetsFocusTest, ControlsAddedLaterAreWatchedToo)
{
    auto* later = new QLineEdit;
    dialog.layout()->addWidget(later);
    // A control added to a dialog already on screen is not visible at once, and a hidden one
    // cannot take the focus.
    later->show();
    later->setFocus();
    press(Qt::Key_Return);
    // This control is last in the tab order, so only its losing the focus is checked, not where
    // the focus goes.
    EXPECT_NE(QApplication::focusWidget(), later);
    EXPECT_EQ(okPressed, 0);
}

} // namespace
