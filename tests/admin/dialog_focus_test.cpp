/*
 * Checks which control has the focus when a dialog opens. For the settings editors, a scripted
 * modal handler takes the place of user input: it shows the dialog, notes the focused control and
 * closes it again. The login window is shown directly and tested on its own.
 */
#include "admin/login.h"
#include "platform/widgets/dialog_rules.h"
#include "tests/admin/program_fixture.h"
#include "tests/admin/settings_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace {

// Where the focus is when each editor of the settings window opens for adding:
// the first time, and again after "确定" had the focus when it closed.
class EditorFocus : public SettingsWindowTest {
protected:
    void SetUp() override
    {
        SettingsWindowTest::SetUp();
        ui::installDialogRules(*qApp);
        open();
        // Runs for each modal dialog the settings window opens. It leaves the focus on the OK
        // button before hiding, so a reused dialog that merely kept its old focus would be noticed
        // at the next opening. Returning Rejected ends the editor as cancelled.
        script.onModal = [this](QDialog* dialog) {
            dialog->show();
            QApplication::processEvents();
            focused.append(dialog->focusWidget() ? dialog->focusWidget()->objectName() : QStringLiteral("(none)"));
            if (auto* ok = dialog->findChild<QPushButton*>(QStringLiteral("BitBtn1")))
                ok->setFocus();
            dialog->hide();
            return int(QDialog::Rejected);
        };
    }
    void selectDictionary(int index)
    {
        // SelectDictionary is called directly after the current item is set, so the test does not
        // depend on a click in the tree.
        xtszForm->TreeView2->setCurrentItem(xtszForm->TreeView2->topLevelItem(index));
        xtszForm->SelectDictionary();
    }
    QStringList focused;
};

TEST_F(EditorFocus, EveryEditorOpenedForAddingStartsOnItsFirstField)
{
    const struct {
        const char* editor;
        std::function<void()> add;
        const char* first;
    } cases[] = {
        {"楼宇", [] { xtszForm->BitBtn1Click(); }, "Edit1"},
        {"楼层", [] { xtszForm->BitBtn4Click(); }, "ComboBox1"},
        {"房间", [] { xtszForm->BitBtn8Click(); }, "ComboBox1"},
        {"护理级别", [] { xtszForm->BitBtn13Click(); }, "Edit1"},
        {"初始费用", [] { xtszForm->BitBtn16Click(); }, "Edit1"},
        {"特殊服务费", [] { xtszForm->BitBtn19Click(); }, "Edit1"},
        {"阶段性费用", [] { xtszForm->BitBtn22Click(); }, "Edit1"},
        {"数据字典", [this] { selectDictionary(0); xtszForm->BitBtn25Click(); }, "Edit1"},
        {"现金记账项目", [this] { selectDictionary(kCashItemDictionary); xtszForm->BitBtn25Click(); }, "ComboBox1"},
    };
    for (const auto& c : cases) {
        focused.clear();
        // The second call is the reopening case. Both openings must report the same field, hence a
        // list of two equal names.
        c.add();
        c.add();
        EXPECT_EQ(focused, QStringList(2, QString::fromLatin1(c.first))) << c.editor;
    }
}

class LogInFocus : public ProgramTest {};

TEST_F(LogInFocus, WithAnOperatorChosenTypingStartsWithThePassword)
{
    ui::installDialogRules(*qApp);
    start();
    // The expectation holds only with an operator already selected, so the test stops here if the
    // list has no selection.
    ASSERT_GE(LoginForm->ComboBox1->currentIndex(), 0);
    LoginForm->show();
    QApplication::processEvents();
    EXPECT_EQ(LoginForm->focusWidget(), LoginForm->Edit1);
    LoginForm->hide();
}

} // namespace
