/*
 * Tests the guard that turns a database error into a message, and the installation of Chinese
 * texts and formats for Qt's own widgets. The Qt tests first make English the default locale, call
 * installChinese and then read the texts of standard widgets built afterwards. Both settings act
 * on the whole process and are not undone here.
 */
#include "app/application.h"
#include "platform/db/error.h"
#include "tests/support/scripted_interaction.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The error's text is shown unchanged, and the false result tells the caller that the action did
// not finish.
TEST(RunGuarded, ADatabaseErrorIsShownAndTheProgramGoesOn)
{
    ScriptedInteraction script;
    // The return type is spelled out because a lambda that only throws would be deduced to return
    // void.
    EXPECT_FALSE(RunGuarded([]() -> bool { throw db::DbError("database disk image is malformed"); }));
    ASSERT_EQ(script.messages.size(), 1);
    EXPECT_EQ(script.lastText(), "database disk image is malformed");
    EXPECT_EQ(script.lastIcon(), ui::Icon::Error);
    EXPECT_TRUE(RunGuarded([] { return true; }));
    // Still 1, the message of the failed call: a successful action adds none.
    EXPECT_EQ(script.messages.size(), 1);
}

} // namespace

namespace {

// Every text of a window: its title, labels, buttons and group titles.
QStringList textsOf(QWidget* window)
{
    QStringList texts{window->windowTitle()};
    // findChildren searches the whole tree, so controls nested in group boxes or pages are found
    // as well.
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (auto* label = qobject_cast<QLabel*>(w))
            texts.append(label->text());
        else if (auto* button = qobject_cast<QAbstractButton*>(w))
            texts.append(button->text());
        else if (auto* group = qobject_cast<QGroupBox*>(w))
            texts.append(group->title());
    }
    // Drops the empty texts of controls that show only an icon or nothing.
    texts.removeAll(QString());
    return texts;
}

class QtTexts : public ::testing::Test {
protected:
    void SetUp() override
    {
        // From an English default whatever the desktop's language, so the tests see what installChinese changes.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // Has to come before the widgets are built, as they take their texts and their locale on
        // construction.
        installChinese(*qApp);
    }
};

TEST_F(QtTexts, ThePrinterDialogSpeaksChinese)
{
    QPrinter printer;
    QPrintDialog dialog(&printer);
    const QStringList texts = textsOf(&dialog);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("打印"));
    // contains() compares whole strings, so a caption is listed both with and without its &
    // mnemonic where either may occur.
    for (const char* english : {"Print", "Printer", "&Name:", "Name:", "Print to File (PDF)", "&Options >>", "Options >>",
                                "Cancel", "&Print", "&Properties", "Properties"})
        EXPECT_FALSE(texts.contains(QLatin1String(english))) << english;
    // Finding no English could also mean that no text was read; a known Chinese button rules that
    // out. On failure all texts are printed.
    EXPECT_TRUE(texts.contains(QStringLiteral("取消"))) << texts.join(QLatin1Char('|')).toStdString();
}

TEST_F(QtTexts, TheMenuOfAnEditSpeaksChinese)
{
    QLineEdit edit(QStringLiteral("张三"));
    // The caller owns the menu that createStandardContextMenu returns.
    std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    QStringList texts;
    // Qt may append the shortcut after a tab. Taking the part before it turns "撤消(&U)\tCtrl+Z"
    // into "撤消(&U)".
    for (const QAction* action : menu->actions())
        if (!action->isSeparator())
            texts.append(action->text().section(QLatin1Char('\t'), 0, 0));
    EXPECT_EQ(texts, (QStringList{"撤消(&U)", "重做(&R)", "剪切(&T)", "复制(&C)", "粘贴(&P)", "删除", "全选"}));
}

// The calendar is given no locale of its own, so it shows the default one. Months count from 1,
// which makes 12 December.
TEST_F(QtTexts, DatesAndCalendarsFollowChina)
{
    QCalendarWidget calendar;
    EXPECT_EQ(calendar.locale().name(), QStringLiteral("zh_CN"));
    EXPECT_EQ(calendar.locale().monthName(12), QStringLiteral("十二月"));
}

} // namespace
