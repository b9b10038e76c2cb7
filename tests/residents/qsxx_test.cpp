/*
 * Checks how qsxxForm validates a relative's details and writes them to [临时老人亲属]. fill() loads the
 * controls, AddMode chooses between appending a row and rewriting the current row of
 * ADODS_tmplrqs, and BitBtn1Click checks and saves. The handlers are called directly, and the
 * dataset is opened in SetUp before any of them runs.
 */
#include "platform/widgets/picklist.h"
#include "tests/residents/lrxx_fixture.h"

#include <QLineEdit>

namespace {

class RelativeEditorTest : public ResidentWindowsTest {
protected:
    void SetUp() override
    {
        ResidentWindowsTest::SetUp();
        wexarDMForm->ADODS_tmplrqs.open();
    }

    // Loads the relations first, then the six edits. A list shorter than six gives empty strings
    // for the rest, so nothing carries over from an earlier fill.
    void fill(const QStringList& texts, const QStringList& relations = {"子女", "配偶"})
    {
        qsxxForm->ComboBox1->fill({}, relations);
        QLineEdit* edits[] = {qsxxForm->Edit1, qsxxForm->Edit2, qsxxForm->Edit3,
                              qsxxForm->Edit4, qsxxForm->Edit5, qsxxForm->Edit6};
        for (int i = 0; i < 6; ++i)
            edits[i]->setText(texts.value(i));
    }
    // Joins the columns of the nth inserted row, counting from 1. One NULL would make the whole
    // text empty, so the expected strings also show that blanks are stored as ''.
    QString row(int n)
    {
        return database
            .scalar("select [姓名]||'|'||[关系]||'|'||[联系电话]||'|'||[身份证号]||'|'||[工作单位]||'|'||[住址]||'|'||"
                    "[备注]||'|'||[写入时间] from [临时老人亲属] where rowid=:r",
                    {{"r", n}})
            .toString();
    }
};

TEST_F(RelativeEditorTest, RequiredFieldsAreCheckedInOrderAndNothingIsWritten)
{
    struct Case {
        QStringList texts;
        const char* message;
    };
    // Spaces alone count as empty, and when both fields are missing the name is reported first.
    const Case cases[] = {
        {{"   ", "139"}, "亲属姓名不能为空！"},
        {{"", ""}, "亲属姓名不能为空！"},
        {{"张一", "  "}, "联系电话不能为空！"},
    };
    for (const Case& c : cases) {
        fill(c.texts);
        qsxxForm->AddMode = true;
        qsxxForm->BitBtn1Click();
        EXPECT_EQ(script.lastText(), QString::fromUtf8(c.message));
        EXPECT_EQ(script.lastIcon(), ui::Icon::Error);
    }
    EXPECT_EQ(database.count("[临时老人亲属]"), 0);
}

TEST_F(RelativeEditorTest, AddingAppendsTheTrimmedFieldsWithTheEntryTime)
{
    fill({" 张一 ", " 13900001111", "3201", " 某厂 ", "南京路1号", " 长子 "});
    // Index 1 is 配偶. The second fill() loads the relations anew, and its row is saved with the
    // first one, 子女.
    qsxxForm->ComboBox1->setCurrentIndex(1);
    qsxxForm->AddMode = true;
    qsxxForm->BitBtn1Click();
    fill({"张一", "13900001111"});
    qsxxForm->BitBtn1Click();

    EXPECT_EQ(row(1), "张一|配偶|13900001111|3201|某厂|南京路1号|长子|2024-03-15 09:30:05");
    EXPECT_EQ(row(2), "张一|子女|13900001111|||||2024-03-15 09:30:05");
    EXPECT_EQ(wexarDMForm->ADODS_tmplrqs.recordCount(), 2);
    EXPECT_TRUE(script.messages.isEmpty());
}

TEST_F(RelativeEditorTest, ModifyingRewritesTheCurrentRowAndRefreshesItsTime)
{
    database.exec("insert into [临时老人亲属] values ('张一','子女','139','','','','','2024-01-01 08:00:00')");
    database.exec("insert into [临时老人亲属] values ('李二','配偶','138','','','','','2024-01-01 08:00:00')");
    // Reopened so that the dataset sees the rows inserted directly. seek() counts from 0, so
    // seek(1) is the row that row(2) reads.
    wexarDMForm->ADODS_tmplrqs.open();
    wexarDMForm->ADODS_tmplrqs.seek(1);
    // No relations are offered here, so the saved relation becomes empty and 配偶 is overwritten.
    fill({"李二", "137"}, {});
    qsxxForm->AddMode = false;

    qsxxForm->BitBtn1Click();

    EXPECT_EQ(row(1), "张一|子女|139|||||2024-01-01 08:00:00");
    EXPECT_EQ(row(2), "李二||137|||||2024-03-15 09:30:05");
}

TEST_F(RelativeEditorTest, CancelWritesNothing)
{
    fill({"张一", "139"});
    qsxxForm->AddMode = true;
    qsxxForm->BitBtn2Click();
    EXPECT_EQ(database.count("[临时老人亲属]"), 0);
}

} // namespace
