/*
 * Tests the resident picker, and the way the windows of this folder are built on first use. The
 * picker tests fill the database with five residents, open the picker through PickResident and act
 * on it from a callback run in place of the modal loop; they read the result from the shared
 * dataset ADODS_xzlr and from an opener that records its picks. The window tests go through a
 * table of windows, checking each one before and after its first use. There the order matters,
 * because reaching a window through its instance already builds it.
 */
#include "common/xzlr.h"
#include "platform/widgets/dbgrid.h"
#include "platform/widgets/picklist.h"
#include "residents/bltzs.h"
#include "residents/cwzl.h"
#include "residents/discharge.h"
#include "residents/hljls.h"
#include "residents/lfdjs.h"
#include "residents/lrqjs.h"
#include "residents/lrxx.h"
#include "residents/mjqddb.h"
#include "residents/qsxx.h"
#include "residents/sgjls.h"
#include "residents/srtx.h"
#include "residents/tsfws.h"
#include "residents/xzfj.h"
#include "residents/zxjds.h"
#include "tests/common/recordlist_fixture.h"

#include <QChart>
#include <QChartView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

namespace {

// An opener that keeps what each pick handed it.
class RecordingOpener : public ResidentPickTarget {
public:
    // Each call appends, so a pick handed over twice would show as two names, and an empty list
    // proves that no call came.
    void ResidentPicked(const db::Dataset& resident) override { picked.append(resident.text("姓名")); }
    QStringList picked;
};

// Keeps the order of the list, so comparisons with it check the sequence of the items as well.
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
        // The residents are chosen so that conditions can tell them apart: 张三 and O'Neil share the
        // state 入住 but differ in sex, care level and room, and O'Neil carries an apostrophe.
        resident("010001", "入住", 2, "张三", "男", "一级", "王护理", "101", "张一 李二 ");
        resident("010002", "试住", 1, "李四", "女", "二级", "赵护理", "102", "李大 ");
        resident("010003", "入住", 2, "O'Neil", "女", "二级", "王护理", "201", "");
        resident("010004", "结算", 4, "王五", "男", "一级", "王护理", "103", "");
        resident("010005", "请假", 3, "赵六", "男", "一级", "赵护理", "104", "");
        database.exec("insert into [护理级别信息] ([护理级别]) values ('一级'), ('二级')");
        // One nurse is employed and one has left; the picker is expected to offer both.
        database.exec("insert into [员工信息] ([姓名],[状态]) values ('王护理','在职'), ('赵护理','离职')");
    }

    void resident(const char* contract, const char* state, int order, const char* name, const char* sex, const char* level,
                  const char* nurse, const char* room, const char* relatives)
    {
        // The values are bound by name, so O'Neil needs no doubled apostrophe here.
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

    // A closed dataset and an open one without rows both give an empty list; a test that needs to
    // tell them apart checks isOpen as well.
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
        // The callback refers to whileShown, which lives only as long as this call, so each pick
        // has to set it anew.
        script.onModal = [&](QDialog* dialog) {
            // The cast is unchecked and relies on the picker being the only modal dialog that
            // comes up during a pick.
            whileShown(*static_cast<TxzlrForm*>(dialog));
            // Passes on what the picker decided for itself, such as Accepted after a double click.
            return dialog->result();
        };
        PickResident(&opener, callerCode);
    }

    RecordingOpener opener;
};

TEST_F(ResidentPicker, EachEditorIsOfferedItsOwnStates)
{
    const QStringList all3 = {"入住", "试住", "请假"};
    // Each pair is a caller code and the states its picker offers. Every list begins with 入住, code
    // 2 offers nothing else, and 结算 appears for code 7 alone.
    const std::pair<int, QStringList> cases[] = {
        {1, all3}, {2, {"入住"}}, {3, all3}, {4, {"入住", "试住"}}, {5, all3}, {6, all3}, {7, {"入住", "试住", "请假", "结算"}},
        {8, all3},
    };
    for (const auto& [code, states] : cases) {
        pick(code, [&](TxzlrForm& picker) {
            EXPECT_EQ(items(picker.ComboBox1), states) << code;
            EXPECT_EQ(picker.CallerCode, code);
            // The first state is already applied on opening, so 李四 in 试住 and 赵六 in 请假 are missing
            // even where their states are offered.
            EXPECT_EQ(listed(), QStringList({"张三", "O'Neil"})) << "the residents in 入住 come first";
        });
    }
    // One opening for each of the eight codes.
    EXPECT_EQ(script.shown.size(), 8);
    EXPECT_EQ(script.shown.first(), "xzlrForm");
    // A code outside the table yields no states.
    EXPECT_TRUE(PickerStates(9).isEmpty());
}

TEST_F(ResidentPicker, TheListsHoldTheCareLevelsAndEveryEmployee)
{
    pick(1, [&](TxzlrForm& picker) {
        // These three lists begin with 所有, which sets no condition. The state list has no such
        // entry, so the residents shown always belong to one state.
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
        // Index 3 is 结算, which is why this test opens the picker with code 7.
        picker.ComboBox1->setCurrentIndex(3);
        picker.BitBtn2Click();
        EXPECT_EQ(listed(), QStringList({"王五"}));

        picker.ComboBox1->setCurrentIndex(0);
        // The relatives of 张三 are stored as "张一 李二 ", so the second name is found inside the text.
        picker.Edit2->setText(" 李二 ");
        picker.BitBtn2Click();
        EXPECT_EQ(listed(), QStringList({"张三"}));

        picker.Edit2->clear();
        // The apostrophe has to reach the condition as plain text; a broken condition would end in
        // a message, and the test expects none.
        picker.Edit1->setText("O'N");
        picker.BitBtn2Click();
        EXPECT_EQ(listed(), QStringList({"O'Neil"}));

        picker.Edit1->clear();
        picker.ComboBox2->setCurrentIndex(2);
        picker.ComboBox3->setCurrentIndex(2);
        picker.ComboBox4->setCurrentIndex(1);
        // The room and contract conditions match parts of the value: "20" is found in 201 and
        // "0003" in 010003.
        picker.Edit3->setText("20");
        picker.Edit4->setText("0003");
        picker.BitBtn2Click();
        EXPECT_EQ(listed(), QStringList({"O'Neil"}));
        // Changing the nurse alone empties the list, so all conditions must hold together. 李四 has
        // this nurse, but is in 试住 and in room 102.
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
        // Had clearing run a query too, the list would now show the residents in 入住 instead of 李四.
        picker.BitBtn1Click();
        EXPECT_EQ(picker.ComboBox1->currentIndex(), 0);
        EXPECT_TRUE(picker.Edit4->text().isEmpty());
        EXPECT_EQ(listed(), QStringList({"李四"}));
    });
}

TEST_F(ResidentPicker, ADoubleClickHandsTheRowToTheOpenerAndCloses)
{
    pick(4, [&](TxzlrForm& picker) {
        // The double click takes no row argument and works on the dataset's current record, so
        // that record is set first.
        ASSERT_TRUE(wexarDMForm->ADODS_xzlr.locate("姓名", "O'Neil"));
        picker.DBGrid1DblClick();
        EXPECT_EQ(picker.result(), QDialog::Accepted);
    });
    EXPECT_EQ(opener.picked, QStringList{"O'Neil"});
    // Closing also drops the filter of the shared dataset, so the conditions of this pick do not
    // carry over to a later use.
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
        // The dataset is still open inside the callback, which shows that the double click did not
        // end the pick.
        EXPECT_TRUE(wexarDMForm->ADODS_xzlr.isOpen());
    });
    EXPECT_TRUE(opener.picked.isEmpty());
}

TEST_F(ResidentPicker, ClosingWithoutAPickWritesNothing)
{
    pick(1, [&](TxzlrForm& picker) {
        // QDialog turns a close into a reject only while it is visible, so the picker is shown
        // first.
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
        // No style at all is returned from column 3 on, rather than a style with the default
        // colour.
        EXPECT_FALSE(picker.DBGrid1->cellStyle(0, 3).has_value());
        EXPECT_TRUE(picker.DBGrid1->isColumnHidden(24));
        EXPECT_EQ(picker.DBGrid1->columnWidth(0), 70);
    });
}

// A window of the folder as start-up leaves it: created, its title and size
// set, its controls (some named below) not there until its first use, and then
// holding what they held (`holds`).
struct StartUpWindow {
    QString name;
    QString title;
    QSize size;
    // Object names, looked up with findChild: each must be missing before the first use and
    // present after it.
    QStringList controls;
    // Runs after the window is built, since it reads the controls.
    std::function<void()> holds;
    // Gives the window without building it, so checks made before the first use have to go through
    // this.
    std::function<QWidget*()> created;
    std::function<bool()> built;
    std::function<void()> reach; // through its program-wide instance, unless shown
};

// Turns windows of different classes into entries of one type, so that a single loop can check
// them. The lambdas keep a reference to the instance, which must therefore outlive the table. The
// last one uses the arrow operator, which builds the window, and checks that it leads to the
// window created at start-up and not to a second one.
template <class Window>
StartUpWindow startUpWindow(
    WindowInstance<Window>& instance, const char* name, const char* title, QSize size, QStringList controls,
    std::function<void()> holds = [] {})
{
    return {QString::fromLatin1(name),
            QString::fromUtf8(title),
            size,
            std::move(controls),
            std::move(holds),
            [&instance]() -> QWidget* { return instance.created(); },
            [&instance] { return instance.created()->isBuilt(); },
            [&instance] { EXPECT_EQ(instance.operator->(), instance.created()); }};
}

using StartUpWindows = ResidentPicker;

// The alias gives these tests a suite name of their own while they keep the picker's fixture.
TEST_F(StartUpWindows, AreCreatedWithoutControlsAndBuiltAsBeforeOnFirstUse)
{
    // Checks the buttons that the record editors have in common. The ASSERT leaves just this
    // lambda, so the loop goes on to the next window.
    const auto editorButtons = [](RecordEditor* editor) {
        ASSERT_NE(editor->SpeedButton1, nullptr);
        EXPECT_EQ(editor->SpeedButton1->toolTip(), "选择老人");
        EXPECT_EQ(editor->BitBtn1->text(), "确定");
        EXPECT_EQ(editor->BitBtn2->text(), "取消");
    };
    std::vector<StartUpWindow> windows = {
        startUpWindow(lrxxForm, "lrxxForm", "老人详细信息", {636, 574},
                      {"PageControl1", "Edit1", "Edit23", "ComboBox9", "DBGrid1", "DBGrid4", "BitBtn1", "BitBtn3"},
                      [] {
                          QStringList tabs;
                          for (int i = 0; i < lrxxForm->PageControl1->count(); ++i)
                              tabs.append(lrxxForm->PageControl1->tabText(i));
                          EXPECT_EQ(tabs, QStringList({"老人信息", "亲属信息", "入住初始费", "缴费情况", "护理记录"}));
                          EXPECT_EQ(lrxxForm->DBGrid1->dataset(), &wexarDMForm->ADODS_tmplrqs);
                          EXPECT_EQ(lrxxForm->DBGrid2->dataset(), &wexarDMForm->ADODS_tmpcsf);
                          EXPECT_EQ(lrxxForm->Label40->text(), "注：有效的初始费在“备用金缴费”或“入住缴费”中收取。");
                      }),
        startUpWindow(zxjdsForm, "zxjdsForm", "咨询接待", {462, 364}, {"Edit1", "Edit10", "ComboBox6", "DateEdit2", "BitBtn2"},
                      [] {
                          EXPECT_EQ(zxjdsForm->BitBtn1->text(), "保存返回");
                          EXPECT_EQ(zxjdsForm->BitBtn2->text(), "预约床位");
                          EXPECT_EQ(zxjdsForm->BitBtn3->text(), "放弃返回");
                          // The name lookup and the member must lead to the same button.
                          EXPECT_EQ(zxjdsForm->findChild<QPushButton*>("BitBtn3"), zxjdsForm->BitBtn3);
                      }),
        startUpWindow(xzlrForm, "xzlrForm", "选择老人", {820, 520}, {"GroupBox1", "ComboBox1", "Edit4", "BitBtn2", "DBGrid1"},
                      [] {
                          EXPECT_EQ(items(xzlrForm->ComboBox2), QStringList({"所有", "男", "女"}));
                          EXPECT_EQ(xzlrForm->DBGrid1->dataset(), &wexarDMForm->ADODS_xzlr);
                      }),
        startUpWindow(mjqddbForm, "mjqddbForm", "媒介渠道对比", {756, 508},
                      {"Panel1", "Image1", "DateEdit1", "RadioButton2", "BitBtn1", "DBChart1"},
                      [] {
                          EXPECT_TRUE(mjqddbForm->RadioButton1->isChecked());
                          // The cast gives null unless the widget really is a chart view, and a
                          // null must stop the check before the title is read.
                          const auto* chart = qobject_cast<QChartView*>(mjqddbForm->DBChart1);
                          ASSERT_NE(chart, nullptr) << "the chart is shown";
                          EXPECT_EQ(chart->chart()->title(), "媒介渠道对比图");
                      }),
        startUpWindow(lfdjsForm, "lfdjsForm", "来访登记", {620, 348},
                      {"Edit1", "SpeedButton1", "ComboBox1", "MaskEdit2", "Memo1"}, [&] { editorButtons(lfdjsForm); }),
        startUpWindow(srtxForm, "srtxForm", "生日提醒", {650, 446}, {"ComboBox1", "BitBtn1", "BitBtn4", "Panel1", "DBGrid1"},
                      [] {
                          QStringList months;
                          for (int i = 0; i < srtxForm->ComboBox1->count(); ++i)
                              months.append(srtxForm->ComboBox1->itemText(i));
                          EXPECT_EQ(months, QStringList({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"}));
                          EXPECT_EQ(srtxForm->DBGrid1->dataset(), &wexarDMForm->ADODS_srtx);
                      }),
        startUpWindow(cwzlForm, "cwzlForm", "床位查询", {820, 520}, {"TreeView1", "DBGrid1", "BitBtn1"},
                      [] { EXPECT_EQ(cwzlForm->BitBtn1->text(), "关闭"); }),
        startUpWindow(xzfjForm, "xzfjForm", "选择房间", {760, 460}, {"TreeView1", "DBGrid1"}),
        startUpWindow(qsxxForm, "qsxxForm", "亲属信息", {396, 266}, {"Edit1", "ComboBox1", "Edit6", "BitBtn1", "BitBtn2"}),
        startUpWindow(bltzsForm, "bltzsForm", "老人退住", {360, 210},
                      {"Edit1", "SpeedButton1", "DateEdit1", "ComboBox1", "Edit2"},
                      [&] {
                          editorButtons(bltzsForm);
                          EXPECT_EQ(items(bltzsForm->ComboBox1), DischargeKinds());
                      }),
        startUpWindow(lrqjsForm, "lrqjsForm", "老人请假", {340, 230}, {"Edit1", "SpeedButton1", "Edit2", "DateEdit2", "Edit3"},
                      [&] { editorButtons(lrqjsForm); }),
        startUpWindow(hljlsForm, "hljlsForm", "护理记录", {460, 320}, {"Edit1", "SpeedButton1", "DateEdit1", "Edit2", "Memo1"},
                      [&] { editorButtons(hljlsForm); }),
        startUpWindow(sgjlsForm, "sgjlsForm", "事故记录", {420, 320},
                      {"ComboBox1", "MaskEdit1", "Edit1", "SpeedButton1", "Memo1"}, [&] { editorButtons(sgjlsForm); }),
        startUpWindow(tsfwsForm, "tsfwsForm", "特殊服务", {380, 230},
                      {"Edit1", "SpeedButton1", "ComboBox1", "CurrencyEdit1", "Edit2"}, [&] { editorButtons(tsfwsForm); }),
    };
    // Showing builds as well.
    windows[6].reach = [] {
        cwzlForm.created()->show();
        cwzlForm.created()->hide();
    };

    for (const StartUpWindow& w : windows) {
        // Adds the window's name to the failures reported in this pass, which otherwise would look
        // alike for all entries.
        SCOPED_TRACE(w.name.toStdString());
        QWidget* window = w.created();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->objectName(), w.name);
        EXPECT_EQ(window->windowTitle(), w.title);
        EXPECT_EQ(window->size(), w.size);
        // Must come before reach, which builds the window.
        EXPECT_FALSE(w.built());
        for (const QString& control : w.controls)
            EXPECT_EQ(window->findChild<QWidget*>(control), nullptr) << control.toStdString();

        w.reach();
        // The width has to stay exactly as set at start-up, while the height may grow.
        EXPECT_TRUE(w.built());
        // Only a font taller than the design's makes a window taller, to hold its fields.
        EXPECT_EQ(window->width(), w.size.width());
        EXPECT_GE(window->height(), w.size.height());
        for (const QString& control : w.controls)
            EXPECT_NE(window->findChild<QWidget*>(control), nullptr) << control.toStdString();
        w.holds();
    }
    EXPECT_TRUE(script.messages.isEmpty());
}

TEST_F(StartUpWindows, ClosingTheChannelChartBeforeItWasEverBuiltBuildsNothing)
{
    // Uses created() throughout, because the arrow operator would build the window and defeat the
    // test.
    mjqddbForm.created()->reject();
    EXPECT_FALSE(mjqddbForm.created()->isBuilt());
    EXPECT_EQ(mjqddbForm.created()->findChild<QWidget*>("DBChart1"), nullptr);
}

// The picker holds the editor itself: a pick into an editor not built yet builds it first.
TEST_F(StartUpWindows, AResidentPickedIntoAnEditorNotYetBuiltFillsItsFields)
{
    // The dataset is opened directly, without the picker, and is therefore closed by hand at the
    // end.
    db::Dataset& residents = wexarDMForm->ADODS_xzlr;
    residents.open();
    ASSERT_TRUE(residents.locate("姓名", "李四"));
    // Each pair holds the same window under two types, one to receive the pick and one to search
    // for controls. Neither pointer builds the window.
    const std::pair<ResidentPickTarget*, QWidget*> editors[] = {
        {lfdjsForm.created(), lfdjsForm.created()}, {bltzsForm.created(), bltzsForm.created()},
        {lrqjsForm.created(), lrqjsForm.created()}, {hljlsForm.created(), hljlsForm.created()},
        {sgjlsForm.created(), sgjlsForm.created()}, {tsfwsForm.created(), tsfwsForm.created()}};
    for (const auto& [target, window] : editors) {
        SCOPED_TRACE(window->objectName().toStdString());
        // This call is the first use of the editor. The field found afterwards can exist only
        // because the call built the controls before filling them.
        target->ResidentPicked(residents);
        auto* name = window->findChild<QLineEdit*>("Edit1");
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(name->text(), "李四");
    }
    // This editor also takes over the nurse of the resident, for 李四 the one named here.
    EXPECT_EQ(sgjlsForm->Edit2->text(), "赵护理");
    residents.close();
}

} // namespace
