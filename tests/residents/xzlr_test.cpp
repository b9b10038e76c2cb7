#include "platform/widgets/dbgrid.h"
#include "platform/widgets/picklist.h"
#include "residents/xzlr.h"
#include "tests/common/recordlist_fixture.h"

#include <QLineEdit>

namespace {

// An opener that keeps what each pick handed it.
class RecordingOpener : public ResidentPickTarget {
public:
    void ResidentPicked(const db::Dataset& resident) override { picked.append(resident.text("姓名")); }
    QStringList picked;
};

QStringList items(const ui::PickList* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out.append(list->itemText(i));
    return out;
}

class ResidentPicker : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        resident("010001", "入住", 2, "张三", "男", "一级", "王护理", "101", "张一 李二 ");
        resident("010002", "试住", 1, "李四", "女", "二级", "赵护理", "102", "李大 ");
        resident("010003", "入住", 2, "O'Neil", "女", "二级", "王护理", "201", "");
        resident("010004", "结算", 4, "王五", "男", "一级", "王护理", "103", "");
        resident("010005", "请假", 3, "赵六", "男", "一级", "赵护理", "104", "");
        database.exec("insert into [护理级别信息] ([护理级别]) values ('一级'), ('二级')");
        database.exec("insert into [员工信息] ([姓名],[状态]) values ('王护理','在职'), ('赵护理','离职')");
    }

    void resident(const char* contract, const char* state, int order, const char* name, const char* sex, const char* level,
                  const char* nurse, const char* room, const char* relatives)
    {
        database.exec("insert into [老人信息] ([合同号],[状态],[顺序],[姓名],[性别],[护理级别],[护理员],[房间],[老人亲属])"
                      " values (:h,:z,:s,:x,:b,:j,:y,:f,:q)",
                      {{"h", contract},
                       {"z", QString::fromUtf8(state)},
                       {"s", order},
                       {"x", QString::fromUtf8(name)},
                       {"b", QString::fromUtf8(sex)},
                       {"j", QString::fromUtf8(level)},
                       {"y", QString::fromUtf8(nurse)},
                       {"f", room},
                       {"q", QString::fromUtf8(relatives)}});
    }

    QStringList listed()
    {
        QStringList out;
        const db::Dataset& ds = wexarDMForm->ADODS_xzlr;
        for (int row = 0; ds.isOpen() && row < ds.recordCount(); ++row)
            out.append(ds.valueAt(row, "姓名").toString());
        return out;
    }

    // Opens the picker for the caller code and runs `whileShown` while it is on show.
    void pick(int callerCode, const std::function<void(TxzlrForm&)>& whileShown)
    {
        script.onModal = [&](QDialog* dialog) {
            whileShown(*static_cast<TxzlrForm*>(dialog));
            return dialog->result();
        };
        PickResident(&opener, callerCode);
    }

    RecordingOpener opener;
};

TEST_F(ResidentPicker, EachEditorIsOfferedItsOwnStates)
{
    const QStringList all3 = {"入住", "试住", "请假"};
    const std::pair<int, QStringList> cases[] = {
        {1, all3}, {2, {"入住"}}, {3, all3}, {4, {"入住", "试住"}}, {5, all3}, {6, all3}, {7, {"入住", "试住", "请假", "结算"}},
        {8, all3},
    };
    for (const auto& [code, states] : cases) {
        pick(code, [&](TxzlrForm& picker) {
            EXPECT_EQ(items(picker.ComboBox1), states) << code;
            EXPECT_EQ(picker.CallerCode, code);
            EXPECT_EQ(listed(), QStringList({"张三", "O'Neil"})) << "the residents in 入住 come first";
        });
    }
    EXPECT_EQ(script.shown.size(), 8);
    EXPECT_EQ(script.shown.first(), "xzlrForm");
    EXPECT_TRUE(PickerStates(9).isEmpty());
}

TEST_F(ResidentPicker, TheListsHoldTheCareLevelsAndEveryEmployee)
{
    pick(1, [&](TxzlrForm& picker) {
        EXPECT_EQ(items(picker.ComboBox2), QStringList({"所有", "男", "女"}));
        EXPECT_EQ(items(picker.ComboBox3), QStringList({"所有", "一级", "二级"}));
        EXPECT_EQ(items(picker.ComboBox4), QStringList({"所有", "王护理", "赵护理"}));
        for (ui::PickList* list : {picker.ComboBox1, picker.ComboBox2, picker.ComboBox3, picker.ComboBox4})
            EXPECT_EQ(list->currentIndex(), 0);
    });
}

TEST_F(ResidentPicker, ConditionsNarrowTheListWithinTheChosenState)
{
    pick(7, [&](TxzlrForm& picker) {
        picker.ComboBox1->setCurrentIndex(3);
        picker.BitBtn2Click();
        EXPECT_EQ(listed(), QStringList({"王五"}));

        picker.ComboBox1->setCurrentIndex(0);
        picker.Edit2->setText(" 李二 ");
        picker.BitBtn2Click();
        EXPECT_EQ(listed(), QStringList({"张三"}));

        picker.Edit2->clear();
        picker.Edit1->setText("O'N");
        picker.BitBtn2Click();
        EXPECT_EQ(listed(), QStringList({"O'Neil"}));

        picker.Edit1->clear();
        picker.ComboBox2->setCurrentIndex(2);
        picker.ComboBox3->setCurrentIndex(2);
        picker.ComboBox4->setCurrentIndex(1);
        picker.Edit3->setText("20");
        picker.Edit4->setText("0003");
        picker.BitBtn2Click();
        EXPECT_EQ(listed(), QStringList({"O'Neil"}));
        picker.ComboBox4->setCurrentIndex(2);
        picker.BitBtn2Click();
        EXPECT_TRUE(listed().isEmpty());
    });
    EXPECT_TRUE(script.messages.isEmpty());
}

TEST_F(ResidentPicker, ClearingResetsTheConditionsButNotTheList)
{
    pick(4, [&](TxzlrForm& picker) {
        picker.ComboBox1->setCurrentIndex(1);
        picker.Edit4->setText("010002");
        picker.BitBtn2Click();
        ASSERT_EQ(listed(), QStringList({"李四"}));
        picker.BitBtn1Click();
        EXPECT_EQ(picker.ComboBox1->currentIndex(), 0);
        EXPECT_TRUE(picker.Edit4->text().isEmpty());
        EXPECT_EQ(listed(), QStringList({"李四"}));
    });
}

TEST_F(ResidentPicker, ADoubleClickHandsTheRowToTheOpenerAndCloses)
{
    pick(4, [&](TxzlrForm& picker) {
        ASSERT_TRUE(wexarDMForm->ADODS_xzlr.locate("姓名", "O'Neil"));
        picker.DBGrid1DblClick();
        EXPECT_EQ(picker.result(), QDialog::Accepted);
    });
    EXPECT_EQ(opener.picked, QStringList{"O'Neil"});
    EXPECT_FALSE(wexarDMForm->ADODS_xzlr.isOpen());
    EXPECT_FALSE(wexarDMForm->ADODS_xzlr.filtered());
}

TEST_F(ResidentPicker, ADoubleClickOnAnEmptyListWritesNothingAndStaysOpen)
{
    pick(2, [&](TxzlrForm& picker) {
        picker.Edit1->setText("无此人");
        picker.BitBtn2Click();
        ASSERT_TRUE(listed().isEmpty());
        picker.DBGrid1DblClick();
        EXPECT_TRUE(wexarDMForm->ADODS_xzlr.isOpen());
    });
    EXPECT_TRUE(opener.picked.isEmpty());
}

TEST_F(ResidentPicker, ClosingWithoutAPickWritesNothing)
{
    pick(1, [&](TxzlrForm& picker) {
        picker.show();
        picker.close();
    });
    EXPECT_TRUE(opener.picked.isEmpty());
    EXPECT_FALSE(wexarDMForm->ADODS_xzlr.isOpen());
    EXPECT_FALSE(wexarDMForm->ADODS_xzlr.filtered());
}

TEST_F(ResidentPicker, TheFirstThreeColumnsAreDrawnInGreen)
{
    pick(1, [&](TxzlrForm& picker) {
        for (int column : {0, 1, 2})
            EXPECT_EQ(picker.DBGrid1->cellStyle(0, column)->text, QColor(0, 128, 0));
        EXPECT_FALSE(picker.DBGrid1->cellStyle(0, 3).has_value());
        EXPECT_TRUE(picker.DBGrid1->isColumnHidden(24));
        EXPECT_EQ(picker.DBGrid1->columnWidth(0), 70);
    });
}

} // namespace
