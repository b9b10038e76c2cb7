/*
 * Tests the stock-in and stock-out dialog, the statistics print built on its documents, and the
 * save routine beneath it. The menu command sets the direction and opens the dialog; the test then
 * picks an item through the panel, enters quantity and price, and saves. Each saved movement has
 * two results that must agree, a document row and a changed stock, and a refusal must leave both
 * alone. Most tests go through the dialog, while the range checks also call stock::SaveMovement
 * directly.
 */
#include "staff/spjth.h"

#include "homedata/wexardm.h"
#include "mainwin/main.h"
#include "platform/db/error.h"
#include "platform/widgets/currencyedit.h"
#include "platform/widgets/dbgrid.h"
#include "staff/spjthcx.h"
#include "staff/stock.h"
#include "tests/staff/stock_fixture.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QToolButton>
#include <limits>

namespace {

class StockDocument : public StoreTest {
protected:
    // The menu command for the direction, the dialog then driven while it is on show.
    void open(const char* command, std::function<void()> whileShown)
    {
        // Any other modal dialog appearing during the test is reported as a failure, since only
        // this one is expected.
        script.onModal = [whileShown](QDialog* dialog) {
            EXPECT_EQ(dialog, spjthForm);
            whileShown();
            return dialog->result();
        };
        mainForm->MenuItem(QString::fromLatin1(command))->trigger();
    }
    // Picks the goods item of that code through the pick panel.
    void pick(const char* code)
    {
        spjthForm->SpeedButton1->click();
        // A failed assertion here leaves only this helper, not the calling test, so the lines
        // after a pick still run.
        ASSERT_TRUE(spjthForm->Panel1->isVisibleTo(spjthForm));
        db::Dataset& goods = wexarDMForm->ADODS_xzsp;
        for (goods.first(); !goods.eof() && goods.text(QStringLiteral("商品编号")) != QString::fromUtf8(code);)
            goods.next();
        spjthForm->BitBtn3->click();
    }
    void typeQuantity(const char* text)
    {
        spjthForm->Edit1->setText(QString::fromUtf8(text));
        // Setting the text does not count as leaving the field, so the leave handler is called by
        // hand. It replaces an empty quantity and recalculates the total.
        spjthForm->Edit1Exit();
    }
};

TEST_F(StockDocument, TheMenuCommandsOpenTheDialogForTheirDirection)
{
    for (auto [command, caption, mode] : {std::tuple{"N35", "货品入库", 1}, std::tuple{"N36", "货品出库", 2}}) {
        SCOPED_TRACE(command);
        // Proves that the dialog really opened. Without the flag, a command that does nothing
        // would skip the checks inside the lambda and pass.
        bool shown = false;
        open(command, [&] {
            shown = true;
            EXPECT_EQ(spjthForm->windowTitle(), QString::fromUtf8(caption));
            EXPECT_EQ(spjthForm->InOutMode, mode);
            EXPECT_EQ(spjthForm->Edit1->text(), QStringLiteral("1"));
            EXPECT_TRUE(spjthForm->Edit3->text().isEmpty());
            EXPECT_FALSE(spjthForm->Panel1->isVisibleTo(spjthForm));
            EXPECT_EQ(spjthForm->CurrencyEdit1->text(), QStringLiteral("0.000"));
        });
        EXPECT_TRUE(shown);
    }
}

TEST_F(StockDocument, APickShowsTheItemInGeneralNumbersAndTheDefaultPriceOfTheDirection)
{
    item("D04", "拖鞋", "", "双", 12.5, 3, 4.25);
    for (auto [command, price] : {std::pair{"N35", "3.000"}, std::pair{"N36", "4.250"}}) {
        SCOPED_TRACE(command);
        // The price is copied under its own name because C++17 does not let a lambda capture a
        // structured binding directly.
        open(command, [&, price = price] {
            pick("D04");
            EXPECT_EQ(spjthForm->Edit3->text(), QStringLiteral("D04"));
            EXPECT_EQ(spjthForm->Label9->text(), QStringLiteral("拖鞋"));
            // The labels drop needless zeros, 3 and 4.25, while the price field shows the same
            // values with three decimals. Stock-in starts from the first price, stock-out from the
            // second.
            EXPECT_EQ(spjthForm->Label10->text(), QStringLiteral("3"));
            EXPECT_EQ(spjthForm->Label11->text(), QStringLiteral("4.25"));
            EXPECT_EQ(spjthForm->Label12->text(), QStringLiteral("双"));
            EXPECT_EQ(spjthForm->Label13->text(), QStringLiteral("12.5"));
            EXPECT_EQ(spjthForm->CurrencyEdit1->text(), QString::fromLatin1(price));
            EXPECT_FALSE(spjthForm->Panel1->isVisibleTo(spjthForm));
            EXPECT_FALSE(wexarDMForm->ADODS_xzsp.isOpen());
        });
    }
}

TEST_F(StockDocument, TypingAfterThePickReplacesTheQuantity)
{
    item("D04", "拖鞋", "", "双", 12.5, 3, 4.25);
    open("N35", [&] {
        pick("D04");
        // The preset 1 must be selected after the pick, so the first key overwrites it. Otherwise
        // typing 200 would add to the 1 instead of replacing it.
        EXPECT_EQ(spjthForm->Edit1->selectedText(), QStringLiteral("1"));
        for (const QChar digit : QStringLiteral("200")) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_0 + digit.digitValue(), Qt::NoModifier, QString(digit));
            QCoreApplication::sendEvent(spjthForm->Edit1, &press);
        }
        EXPECT_EQ(spjthForm->Edit1->text(), QStringLiteral("200"));
    });
}

TEST_F(StockDocument, TheTotalFollowsThePriceAtOnceAndTheQuantityWhenItIsLeft)
{
    open("N35", [&] {
        pick("A01");
        EXPECT_EQ(spjthForm->CurrencyEdit2->text(), QStringLiteral("2.50"));
        spjthForm->Edit1->setText(QStringLiteral("4"));
        EXPECT_EQ(spjthForm->CurrencyEdit2->text(), QStringLiteral("2.50")) << "not while typing";
        spjthForm->Edit1Exit();
        EXPECT_EQ(spjthForm->CurrencyEdit2->text(), QStringLiteral("10.00"));
        // A new price takes effect without leaving the field: 4 times 1.125 is 4.50.
        spjthForm->CurrencyEdit1->setText(QStringLiteral("1.125"));
        EXPECT_EQ(spjthForm->CurrencyEdit2->text(), QStringLiteral("4.50"));
        // An empty quantity turns into 1 on leaving, so the total is 1.125, rounded up to 1.13.
        typeQuantity("");
        EXPECT_EQ(spjthForm->Edit1->text(), QStringLiteral("1"));
        EXPECT_EQ(spjthForm->CurrencyEdit2->text(), QStringLiteral("1.13"));
    });
}

TEST_F(StockDocument, StockInWritesTheDocumentAndAddsToTheStoredStock)
{
    open("N35", [&] {
        pick("B12");
        // Someone else moved the stock after the pick: the save adds to what is stored.
        database.exec(QStringLiteral("update [商品信息] set [库存数量]=20 where [商品编号]='B12'"));
        // The pick saw a stock of 10, but 20 is stored by now. The result must be 20 plus 2.5;
        // adding to the value seen at the pick would give 12.5 and lose the other change.
        typeQuantity("2.5");
        spjthForm->CurrencyEdit1->setText(QStringLiteral("3.000"));
        spjthForm->Edit2->setText(QStringLiteral("  补货 "));
        spjthForm->BitBtn1->click();
    });
    EXPECT_EQ(script.questions, QStringList{"确定保存吗？"});
    // The columns run from date, code, name and unit through price, quantity, total and note to
    // the direction, where 1 means in. The blanks around the note are gone.
    EXPECT_EQ(documents(), QStringList{"2024-05-17|B12|牙刷|支|3|2.5|7.5|补货|1"});
    EXPECT_DOUBLE_EQ(stockOf("B12"), 22.5);
}

TEST_F(StockDocument, StockOutUpToTheStockShown)
{
    struct Case {
        const char* quantity;
        bool stored;
        double stockAfter;
    };
    // The order matters: 6 is refused and leaves the stock of 5 untouched, so that 5 can then go
    // out and bring it exactly to 0.
    for (const Case& c : {Case{"6", false, 5}, Case{"5", true, 0}}) {
        SCOPED_TRACE(c.quantity);
        script.messages.clear();
        open("N36", [&] {
            pick("A01");
            typeQuantity(c.quantity);
            spjthForm->BitBtn1->click();
            EXPECT_EQ(script.texts(), c.stored ? QStringList{} : QStringList{"库存数量不足，不能出库！"});
        });
        EXPECT_EQ(documents().size(), c.stored ? 1 : 0);
        EXPECT_DOUBLE_EQ(stockOf("A01"), c.stockAfter);
    }
    // Five pieces at the stock-out price of 4 make 20. The stored direction is 0 for out, although
    // the dialog's InOutMode is 2.
    EXPECT_EQ(documents(), QStringList{"2024-05-17|A01|毛巾|条|4|5|20||0"});
}

TEST_F(StockDocument, RefusalsWriteNothing)
{
    struct Case {
        const char* what;
        std::function<void()> act;
        QStringList messages;
    };
    const Case cases[] = {
        {"no goods picked", [] {}, {"请选择进退货品！"}},
        {"not a number",
         [this] {
             pick("A01");
             // The field is not left before saving, so the save itself has to notice that this is
             // no number.
             spjthForm->Edit1->setText(QStringLiteral("1.2.3"));
         },
         {"数量必须是一个数字！"}},
        {"cancelled",
         [this] {
             pick("A01");
             // Answering no to the question is not an error, so no message may follow.
             script.answers = {false};
         },
         {}},
        {"item removed after the pick",
         [this] {
             pick("C03");
             // The item vanishes between pick and save. The save must find no goods row to update
             // and then store no document either.
             database.exec(QStringLiteral("delete from [商品信息] where [商品编号]='C03'"));
         },
         {"该货品已不在货品档案中，不能保存！"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        script.messages.clear();
        open("N35", [&] {
            c.act();
            spjthForm->BitBtn1->click();
            EXPECT_EQ(script.texts(), c.messages);
        });
        EXPECT_TRUE(documents().isEmpty());
    }
    EXPECT_DOUBLE_EQ(stockOf("A01"), 5);
}

TEST_F(StockDocument, ThePickPanelsOkOnAnEmptyListDoesNothing)
{
    database.exec(QStringLiteral("delete from [商品信息]"));
    open("N35", [&] {
        spjthForm->SpeedButton1->click();
        spjthForm->BitBtn3->click();
        // With no row to take over, OK keeps the panel open; only the cancel button closes it and
        // the dataset behind it.
        EXPECT_TRUE(spjthForm->Panel1->isVisibleTo(spjthForm));
        EXPECT_TRUE(spjthForm->Edit3->text().isEmpty());
        spjthForm->BitBtn4->click();
        EXPECT_FALSE(spjthForm->Panel1->isVisibleTo(spjthForm));
        EXPECT_FALSE(wexarDMForm->ADODS_xzsp.isOpen());
    });
}

TEST_F(StockDocument, AQuantityOfZeroIsADocumentThatMovesNothing)
{
    open("N36", [&] {
        pick("A01");
        // Zero is kept as typed, unlike an empty field, which becomes 1. A document is written and
        // the stock stays at 5.
        typeQuantity("0");
        spjthForm->BitBtn1->click();
    });
    EXPECT_EQ(documents(), QStringList{"2024-05-17|A01|毛巾|条|4|0|0||0"});
    EXPECT_DOUBLE_EQ(stockOf("A01"), 5);
}

TEST_F(StockDocument, TheTotalIsPriceTimesQuantityInDecimalRoundedHalfUpOnceAndSoAreTheStatisticsSums)
{
    struct Case {
        const char* price;
        const char* quantity;
        const char* total;
    };
    // 1.005 has no exact binary form and lies slightly below, so plain rounding would give 1.00.
    // Three pieces make 3.015 and thus 3.02, whereas rounding the price first would give 3.03.
    const Case cases[] = {
        {"1.005", "1", "1.01"}, {"1.005", "3", "3.02"}, {"0.285", "1", "0.29"},
        {"0.125", "1", "0.13"}, {"2.675", "1", "2.68"}, {"0.335", "0.5", "0.17"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.price);
        open("N35", [&] {
            pick("B12");
            spjthForm->CurrencyEdit1->setText(QString::fromUtf8(c.price));
            typeQuantity(c.quantity);
            EXPECT_EQ(spjthForm->CurrencyEdit2->text(), QString::fromUtf8(c.total));
            spjthForm->BitBtn1->click();
        });
        // Reads the newest document, so the stored total is checked as well as the one on screen.
        EXPECT_EQ(database.scalar("select printf('%.2f',[总金额]) from [商品进退单] order by [编号] desc limit 1").toString(),
                  QString::fromUtf8(c.total));
    }
    EXPECT_EQ(database.scalar("select count(*) from [商品进退单]").toInt(), 6);

    // Replaces the hook set by open, because the next dialog is the statistics window and not the
    // document dialog.
    script.onModal = [&](QDialog* dialog) {
        if (dialog == spjthcxForm) {
            spjthcxForm->PageControl1->setCurrentIndex(0);
            spjthcxForm->NamedButton(QStringLiteral("SpeedButton1"))->click();
        }
        return dialog->result();
    };
    mainForm->MenuItem(QStringLiteral("N37"))->trigger();
    const QString printed = previewedText();
    closePreviews();
    // 数量 7.5, 总金额 1.01 + 3.02 + 0.29 + 0.13 + 2.68 + 0.17.
    EXPECT_TRUE(printed.contains(QRegularExpression(QStringLiteral("记录数：6.*\\s7\\.5\\s.*\\s7\\.3\\s"))))
        << printed.toStdString();
}

TEST_F(StockDocument, PricesQuantitiesAndTotalsBeyondTheirRangeAreRefusedWithNothingWritten)
{
    struct Case {
        const char* what;
        double price;
        double quantity;
        const char* refusal;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // The last entry passes the quantity limit itself, but 10 in stock plus 999999999 makes
    // 1000000009, just above the largest stock allowed.
    const Case cases[] = {
        {"total capped", 999999999999.999, 3, "总金额超出范围：绝对值不能超过1000000000000.00元，不能保存！"},
        {"quantity too large", 1, 1e20, "数量超出范围：不能超过1000000000，不能保存！"},
        {"price not a number", nan, 1, "单价不是有效的数字，不能保存！"},
        {"price infinite", inf, 1, "单价不是有效的数字，不能保存！"},
        {"new stock too large", 1, 999999999, "库存数量超出范围：不能超过1000000000，不能保存！"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const stock::Movement movement{stock::Direction::In,
                                       QStringLiteral("B12"),
                                       QStringLiteral("牙刷"),
                                       QStringLiteral("支"),
                                       c.price,
                                       c.quantity,
                                       QString()};
        // Calls the save routine without the dialog, so the limits must hold there by themselves.
        // Reaching the line after the call means that nothing was refused.
        try {
            stock::SaveMovement(wexarDMForm->mainADOC, movement);
            ADD_FAILURE() << "saved";
        } catch (const db::DbError& e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.refusal));
        }
    }
    EXPECT_TRUE(documents().isEmpty());
    EXPECT_DOUBLE_EQ(stockOf("B12"), 10);

    // The dialog names the problem before it asks, and shows no total that is not the product.
    open("N35", [&] {
        pick("B12");
        typeQuantity("100000000000000000000");
        // The total is left empty instead of showing a capped amount that would look like a real
        // product.
        EXPECT_TRUE(spjthForm->CurrencyEdit2->text().isEmpty());
        spjthForm->BitBtn1->click();
        EXPECT_EQ(script.texts(), QStringList{"数量超出范围：不能超过1000000000，不能保存！"});
        // The refusal comes before the question 确定保存吗, so the user is not asked to confirm
        // something that cannot be saved.
        EXPECT_TRUE(script.questions.isEmpty());
    });
    EXPECT_TRUE(documents().isEmpty());
    EXPECT_DOUBLE_EQ(stockOf("B12"), 10);
}

} // namespace
