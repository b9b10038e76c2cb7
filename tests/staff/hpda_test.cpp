/*
 * Checks the goods archive window: listing, quick search, adding, modifying, deleting and printing
 * items. The menu command opens the window, and a single modal hook sends control either to the
 * test's lambda or, when the item editor opens on top, to onEditor. The window's buttons work on
 * the current row of the shared dataset ADODS_spxx, so a test moves that cursor with select before
 * it modifies or deletes. Results are read from the list and, through a separate dataset, from the
 * tables.
 */
#include "staff/hpda.h"

#include "homedata/wexardm.h"
#include "mainwin/main.h"
#include "platform/widgets/currencyedit.h"
#include "platform/widgets/dbgrid.h"
#include "staff/spxx.h"
#include "staff/spxxreport.h"
#include "tests/staff/stock_fixture.h"

#include <QAbstractButton>
#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

namespace {

class GoodsArchive : public StoreTest {
protected:
    void SetUp() override
    {
        // The base setup has to come first, because the movements added here belong to goods it
        // stores. A01 gets two documents, B12 one and C03 none, which the deletion test counts on.
        StoreTest::SetUp();
        database.exec(QStringLiteral("insert into [商品进退单] ([开单日期],[商品编号],[数量],[进退单]) values"
                                     " ('2024-05-01','A01',2,1), ('2024-05-02','A01',1,0), ('2024-05-02','B12',1,1)"));
    }
    // The menu command; `whileShown` acts on the window while it is on show.
    void open(std::function<void()> whileShown)
    {
        // Both dialogs pass through this one hook. The window's action is copied in, but onEditor
        // is looked up when the editor opens, so a test can exchange it while the window stays on
        // show.
        script.onModal = [this, whileShown](QDialog* dialog) {
            if (dialog == hpdaForm)
                whileShown();
            else if (dialog == spxxForm && onEditor)
                onEditor();
            return dialog->result();
        };
        mainForm->MenuItem(QStringLiteral("N34"))->trigger();
    }
    QStringList shownCodes() const
    {
        QStringList out;
        db::Dataset& list = wexarDMForm->ADODS_spxx;
        for (int row = 0; row < list.recordCount(); ++row)
            out.append(list.valueAt(row, 0).toString());
        return out;
    }
    QAbstractButton* button(const char* name) { return hpdaForm->NamedButton(QString::fromLatin1(name)); }
    // Moves the cursor that the window itself uses. If the code is not in the list, the loop stops
    // at the end and no item is selected.
    void select(const char* code)
    {
        db::Dataset& list = wexarDMForm->ADODS_spxx;
        for (list.first(); !list.eof() && list.text(QStringLiteral("商品编号")) != QString::fromUtf8(code);)
            list.next();
    }
    QString itemRow(const char* code)
    {
        const QStringList rows = tableRows(
            QStringLiteral("select * from [商品信息] where [商品编号]='%1'").arg(QString::fromUtf8(code)));
        // Gives an empty string when no row matches, which is how tests recognise a missing item.
        return rows.value(0);
    }
    // Uses its own dataset, so the list's cursor and filter stay as they are. Null and empty text
    // both come out as nothing between two bars.
    QStringList tableRows(const QString& sql)
    {
        QStringList out;
        db::Dataset rows(&wexarDMForm->mainADOC);
        rows.setSql(sql);
        rows.open();
        for (; !rows.eof(); rows.next()) {
            QStringList fields;
            for (int i = 0; i < rows.fieldCount(); ++i)
                fields.append(rows.value(i).toString());
            out.append(fields.join(QLatin1Char('|')));
        }
        return out;
    }
    // Acts on the item editor when it opens; while it is unset, the editor gets no input.
    std::function<void()> onEditor;
};

TEST_F(GoodsArchive, ListsEveryItemWithItsStockValue)
{
    item("D04", "拖鞋", "", "双", 0.1, 3, 4);
    // Adding 0.1 and 0.2 in binary floating point gives 0.30000000000000004, so the grid has to
    // tidy the number to show 0.3.
    database.exec(QStringLiteral("update [商品信息] set [库存数量]=[库存数量]+0.2 where [商品编号]='D04'"));
    open([&] {
        EXPECT_EQ(hpdaForm->windowTitle(), QStringLiteral("货品档案"));
        EXPECT_EQ(shownCodes(), (QStringList{"A01", "B12", "C03", "D04"}));
        ui::DatasetModel* model = hpdaForm->DBGrid1->datasetModel();
        EXPECT_EQ(model->displayText(0, 7), QStringLiteral("12.5")) << "stock 5 at 2.50";
        EXPECT_EQ(model->displayText(3, 4), QStringLiteral("0.3")) << "no binary noise";
        EXPECT_EQ(button("SpeedButton4")->text(), QStringLiteral("添加"));
        EXPECT_EQ(hpdaForm->QuickSearch->objectName(), QStringLiteral("Edit1"));
    });
}

TEST_F(GoodsArchive, TheQuickSearchLooksInCodeNameAndModelLiterally)
{
    item("D12", "O'Neil 皂", "", "块", 0, 0, 0);
    item("E05", "刷子12号", "", "把", 0, 0, 0);
    open([&] {
        struct Case {
            const char* typed;
            QStringList codes;
        };
        // The search ignores case and outer blanks. A quote must not end the SQL text, and a
        // percent sign must be looked up as a character: as a wildcard it would list all the items
        // instead of none.
        const Case cases[] = {
            {"12", {"B12", "C03", "D12", "E05"}}, // code, model X12, code, name
            {" o'neil ", {"D12"}},
            {"'", {"D12"}},
            {"%", {}},
            {"", {"A01", "B12", "C03", "D12", "E05"}},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.typed);
            hpdaForm->QuickSearch->setText(QString::fromUtf8(c.typed));
            EXPECT_EQ(shownCodes(), c.codes);
        }
    });
}

TEST_F(GoodsArchive, AddingChecksInOrderAndRefusesADuplicateCodeWhateverItsCase)
{
    struct Case {
        const char* code;
        const char* name;
        const char* message;
        const char* focused;
    };
    // The first entry has both code and name blank, yet only the code is reported, which fixes the
    // order. The last two show that a code is trimmed and compared without regard to case before
    // it counts as new.
    const Case cases[] = {
        {"  ", "", "商品编号不能为空！", "Edit1"},
        {"X01", " ", "商品名称不能为空！", "Edit2"},
        {" A01 ", "毛巾", "重复的商品编号！", "Edit1"},
        {"a01", "毛巾", "重复的商品编号！", "Edit1"},
    };
    open([&] {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.code);
            script.messages.clear();
            bool stayedOpen = false;
            onEditor = [&] {
                spxxForm->Edit1->setText(QString::fromUtf8(c.code));
                spxxForm->Edit2->setText(QString::fromUtf8(c.name));
                spxxForm->BitBtn1->click();
                // Noted while the editor is still on show; an accepted result here would mean that
                // the refused item closed it.
                stayedOpen = spxxForm->result() != QDialog::Accepted;
            };
            button("SpeedButton4")->click();
            EXPECT_EQ(script.texts(), QStringList{QString::fromUtf8(c.message)});
            EXPECT_EQ(script.lastIcon(), ui::Icon::Error);
            EXPECT_TRUE(stayedOpen);
        }
    });
    EXPECT_EQ(tableRows(QStringLiteral("select count(*) from [商品信息]")), QStringList{"3"});
}

TEST_F(GoodsArchive, ANewItemStartsWithNoStockAndAModifyKeepsCodeAndStock)
{
    open([&] {
        hpdaForm->QuickSearch->setText(QStringLiteral("毛"));
        onEditor = [&] {
            EXPECT_TRUE(spxxForm->Edit1->isEnabled());
            spxxForm->Edit1->setText(QStringLiteral(" X09 "));
            spxxForm->Edit2->setText(QStringLiteral(" 毛毯 "));
            spxxForm->CurrencyEdit1->setValue(12.5);
            spxxForm->BitBtn1->click();
        };
        button("SpeedButton4")->click();
        EXPECT_EQ(itemRow("X09"), QStringLiteral("X09|毛毯|||0|12.5|0||"));
        // B12 is listed although neither its code nor its name 牙刷 contains 毛, so it is found by
        // its model. X09 appears at once because its name matches the search in force.
        EXPECT_EQ(shownCodes(), (QStringList{"A01", "B12", "X09"})) << "the quick search stays in force";

        select("A01");
        onEditor = [&] {
            EXPECT_FALSE(spxxForm->Edit1->isEnabled());
            EXPECT_EQ(spxxForm->Edit2->text(), QStringLiteral("毛巾"));
            EXPECT_EQ(spxxForm->CurrencyEdit1->text(), QStringLiteral("2.50"));
            // Setting text from code works even on a disabled field. The save must therefore go by
            // the item's original code: A01 is changed and no Z99 appears.
            spxxForm->Edit1->setText(QStringLiteral("Z99"));
            spxxForm->Edit2->setText(QStringLiteral("浴巾"));
            spxxForm->BitBtn1->click();
        };
        hpdaForm->DBGrid1DblClick();
        EXPECT_EQ(script.texts(), QStringList{});
    });
    EXPECT_EQ(itemRow("A01"), QStringLiteral("A01|浴巾|大号|条|5|2.5|4||"));
    EXPECT_TRUE(itemRow("Z99").isEmpty());
}

TEST_F(GoodsArchive, DeletingAnItemTakesItsDocumentsUnlessCancelled)
{
    open([&] {
        select("A01");
        // Queues one refusal. It is used up by the first deletion, so the second click further
        // down is answered with yes.
        script.answers = {false};
        button("SpeedButton6")->click();
        EXPECT_EQ(script.questions, QStringList{"删除该货品相关单据将一并删除，确定删除吗？"});
        EXPECT_EQ(script.questionTitles, QStringList{"删除"});
        EXPECT_EQ(tableRows(QStringLiteral("select count(*) from [商品进退单]")), QStringList{"3"});

        select("A01");
        button("SpeedButton6")->click();
        EXPECT_EQ(shownCodes(), (QStringList{"B12", "C03"}));
    });
    EXPECT_TRUE(itemRow("A01").isEmpty());
    // Both documents of A01 went with it, and the one of B12 is untouched.
    EXPECT_EQ(tableRows(QStringLiteral("select [商品编号] from [商品进退单]")), QStringList{"B12"});
}

TEST_F(GoodsArchive, ThePrintShowsTheShownItemsWithTheirSums)
{
    open([&] {
        // The digit 0 occurs in A01 and C03 but not in B12, so the print must follow the search
        // and leave 牙刷 out.
        hpdaForm->QuickSearch->setText(QStringLiteral("0"));
        button("SpeedButton1")->click();
        EXPECT_EQ(spxxreportForm->QRLabel11->text(), QStringLiteral("记录数：2"));
        const QString text = previewedText();
        EXPECT_TRUE(text.contains(QStringLiteral("货品信息报表")));
        EXPECT_TRUE(text.contains(QStringLiteral("记录数：2")));
        EXPECT_FALSE(text.contains(QStringLiteral("牙刷")));
        // The blanks demanded around 5 and 12.5 keep them from matching inside longer numbers.
        // Both sums come from A01, 5 pieces at 2.50, so C03 adds nothing.
        EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("记录数：2.*\\s5\\s.*\\s12\\.5\\s")))) << text.toStdString();
        closePreviews();
    });
}

TEST_F(GoodsArchive, TheDatabaseRefusesACodeThatDiffersOnlyInCase)
{
    // Goes straight to the table, past the editor's own duplicate check, so the rule must hold in
    // the database too.
    EXPECT_ANY_THROW(database.exec(QStringLiteral("insert into [商品信息] ([商品编号]) values ('b12')")));
}

} // namespace
