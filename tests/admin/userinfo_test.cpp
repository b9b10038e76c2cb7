/*
 * Checks the window that edits the care home's own details, and the window with the program's
 * description. The tests type into the edits, call BitBtn1Click() directly and compare the single
 * row of [用户信息] with what was typed. A saved name must also reach the session, the main window's
 * title and its status panel without a restart.
 */
#include "admin/userinfo.h"

#include "admin/xtjs.h"
#include "homedata/session.h"
#include "mainwin/main.h"
#include "tests/admin/program_fixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

// The order of the edits in enter() and of the columns in stored() has to stay the same, since the
// results are compared by position.
class CareHomeDetails : public ProgramTest {
protected:
    void SetUp() override { start(); }
    void enter(const QStringList& texts)
    {
        const QList<QLineEdit*> edits{userinfoForm->Edit1, userinfoForm->Edit2, userinfoForm->Edit3, userinfoForm->Edit4,
                                      userinfoForm->Edit5};
        // value(i) yields an empty string past the end of the list, so a shorter list clears the
        // remaining edits and does not fail.
        for (int i = 0; i < edits.size(); ++i)
            edits[i]->setText(texts.value(i));
    }
    QStringList stored()
    {
        QStringList row;
        // Column names cannot be bound as SQL parameters, so each is put into the statement text
        // and read by a query of its own.
        for (const char* column : {"用户名称", "联系电话", "电子邮箱", "公司网址", "联系地址"})
            row.append(database.scalar(QStringLiteral("select [%1] from [用户信息]").arg(QString::fromUtf8(column))).toString());
        return row;
    }
};

TEST_F(CareHomeDetails, SavesTrimmedAndShowsTheNewNameAtOnce)
{
    enter({QStringLiteral("  松鹤园 "), QStringLiteral(" 0571-1234"), QString(), QString(), QStringLiteral("湖滨路1号 ")});
    userinfoForm->BitBtn1Click();
    EXPECT_TRUE(script.messages.isEmpty());
    EXPECT_EQ(stored(), (QStringList{QStringLiteral("松鹤园"), QStringLiteral("0571-1234"), QString(), QString(),
                                     QStringLiteral("湖滨路1号")}));
    // Saving changes the existing row; a second row would make the count 2.
    EXPECT_EQ(database.count(QStringLiteral("[用户信息]")), 1);
    EXPECT_EQ(session::FacilityName(), QStringLiteral("松鹤园"));
    EXPECT_EQ(mainForm->windowTitle(), QStringLiteral("澄岳养老院管理系统5.5版     用户名称：松鹤园"));
    EXPECT_EQ(mainForm->StatusPanels[2]->text(), QStringLiteral(" 本软件使用单位：松鹤园"));
    EXPECT_EQ(userinfoForm->result(), QDialog::Accepted);
}

// Three blanks trim to nothing, so the name counts as empty. The valid telephone number entered
// beside it must not be saved either, hence the comparison of the whole row.
TEST_F(CareHomeDetails, EmptyNameIsRefused)
{
    const QStringList before = stored();
    enter({QStringLiteral("   "), QStringLiteral("0571-1234")});
    userinfoForm->BitBtn1Click();
    EXPECT_EQ(script.texts(), QStringList{QStringLiteral("用户名称不能为空！")});
    EXPECT_EQ(script.lastIcon(), ui::Icon::Error);
    EXPECT_EQ(stored(), before);
}

// Compares only the beginning and the end of the long text, which is enough to show that it was
// loaded and not cut off.
TEST_F(CareHomeDetails, AboutWindowShowsTheDescription)
{
    EXPECT_EQ(xtjsForm->windowTitle(), QStringLiteral("软件简介"));
    EXPECT_EQ(xtjsForm->Label1->text(), QStringLiteral("澄岳养老院管理系统介绍"));
    EXPECT_TRUE(xtjsForm->Memo1->isReadOnly());
    EXPECT_TRUE(xtjsForm->Memo1->toPlainText().startsWith(QStringLiteral("\n    澄岳养老院管理系统是专门针对养老机构")));
    EXPECT_TRUE(xtjsForm->Memo1->toPlainText().endsWith(QStringLiteral("提供有力的执行手段。")));
}

} // namespace
