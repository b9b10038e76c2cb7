#include "fees/yj.h"
#include "platform/widgets/dialog_rules.h"
#include "tests/mainwin/residentpage_fixture.h"
#include "tests/support/fit_check.h"

#include <QApplication>

namespace {

// The windows as the operator sees them: the program's dialog rules on, each
// window shown and laid out; no text wider than its control, whatever fonts
// the desktop's language brings.
class WindowFit : public ResidentPageTest {
protected:
    void SetUp() override
    {
        ui::installDialogRules(*qApp);
        database.exec("insert into [楼宇信息] ([楼宇编号],[楼宇名称]) values ('01','一号楼')");
        database.exec("insert into [楼层信息] ([楼宇编号],[楼层编号],[楼层名称]) values ('01','0101','一层')");
        database.exec("insert into [房间信息] ([楼宇编号],[楼层],[房间],[1床],[合同1],[床位数]) "
                      "values ('01','一层','101','使用','010001',1)");
        database.exec("insert into [护理级别信息] ([护理级别],[床位费],[合计]) values ('一级',500,1000)");
        ResidentPageTest::SetUp();
        addResident("010001", "入住",
                    {{"姓名", "欧阳明月"},
                     {"性别", "女"},
                     {"手机", "13800000000"},
                     {"入住日期", "2024-01-02"},
                     {"最后缴费时间", "2024-03-01"},
                     {"月费用", 1000.0},
                     {"日费用", 33.33},
                     {"楼宇", "一号楼"},
                     {"房间", "101"},
                     {"床位", "1"},
                     {"护理级别", "一级"}});
    }

    // Shows the window and checks it.
    static QStringList shownCutTexts(QWidget* window)
    {
        window->show();
        QApplication::processEvents();
        const QStringList cut = cutTexts(window);
        keepLook(window);
        return cut;
    }
};

TEST_F(WindowFit, TheLogIn)
{
    const QStringList cut = shownCutTexts(LoginForm);
    EXPECT_TRUE(cut.isEmpty()) << cut.join(QLatin1Char('\n')).toStdString();
    LoginForm->hide();
}

TEST_F(WindowFit, TheMainWindowWithAResident)
{
    // On the smallest desktop it is made for, not the offscreen screen's 800 pixels.
    mainForm->setWindowState(Qt::WindowNoState);
    mainForm->resize(1024, 768);
    mainForm->show();
    select("010001");
    ASSERT_EQ(page->Label25->text(), "010001");
    const QStringList cut = shownCutTexts(mainForm);
    EXPECT_TRUE(cut.isEmpty()) << cut.join(QLatin1Char('\n')).toStdString();
    mainForm->hide();
}

// The dialogs as their openers on the resident page show them.
TEST_F(WindowFit, TheResidentEditorAndTheFeeDialog)
{
    select("010001");
    const std::pair<const char*, std::function<void()>> dialogs[] = {
        {"lrxxForm", [this] { page->BitBtn3->click(); }},
        {"yjForm", [this] { OpenFeeDialog(7, page->Label25->text(), page->Label26->text()); }},
    };
    for (const auto& [name, open] : dialogs) {
        QStringList cut{QStringLiteral("not shown")};
        script.onModal = [&](QDialog* dialog) {
            if (dialog->objectName() == QLatin1String(name))
                cut = shownCutTexts(dialog);
            dialog->hide();
            return int(QDialog::Rejected);
        };
        open();
        EXPECT_TRUE(cut.isEmpty()) << name << ": " << cut.join(QLatin1Char('\n')).toStdString();
    }
}

} // namespace
