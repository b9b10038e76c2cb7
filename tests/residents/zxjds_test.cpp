/*
 * Drives the enquiry editor from the list window and then compares what is stored for enquiries
 * and beds. A test seeds its rows, opens the list, queues clicks for the bed picker and hands over
 * a lambda that acts on the editor while it is on show. A pick and the reservation it would revoke
 * stay in the editor's fields until the save button is clicked, so the database assertions follow
 * the editor's run. Queued clicks must be set before the editor opens.
 */
#include "platform/widgets/dateedit.h"
#include "platform/widgets/picklist.h"
#include "residents/xzfj.h"
#include "residents/zxjd.h"
#include "residents/zxjds.h"
#include "tests/residents/enquiry_fixture.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QApplication>
#include <QKeyEvent>

namespace {

// Adds short helpers for opening the editor and filling it in; the database, the scripted answers
// and the picker clicks come from the base fixture.
class EnquiryEditor : public EnquiryEditorTest {
protected:
    // Runs `inEditor` while the editor is on show, opened by "接待" or by "修改"
    // on the list's current row.
    void whileEditorShown(bool adding, const std::function<void()>& inEditor)
    {
        // The hook must be in place before the click, because the click is what brings the editor
        // up. A later call replaces the hook of the earlier one.
        script.onShow["zxjdsForm"] = inEditor;
        zxjdForm->NamedButton(adding ? "SpeedButton4" : "SpeedButton5")->click();
    }
    void enterRequired()
    {
        // The blanks around the name are deliberate: the stored value is expected to be 李一, so a
        // save that stops trimming is noticed.
        zxjdsForm->Edit1->setText(" 李一 ");
        zxjdsForm->Edit2->setText("13900001111");
        zxjdsForm->Edit3->setText("李奶奶");
    }
    void openList()
    {
        zxjdForm->OpenFromMenu();
        // Forgets the windows recorded so far, so that a test can compare script.shown with the
        // editor alone.
        script.shown.clear();
    }
    // Relies on new numbers being higher than the stored ones. On an empty table max gives null,
    // which becomes 0 here.
    int newest() { return database.scalar("select max([编号]) from [咨询接待]").toInt(); }
};

TEST_F(EnquiryEditor, ANewEnquiryStartsFromTheDefaults)
{
    openList();
    whileEditorShown(true, [] {
        const TzxjdsForm& f = *zxjdsForm;
        EXPECT_EQ(f.windowTitle(), "咨询接待");
        EXPECT_EQ(f.Edit5->text(), "1");
        EXPECT_EQ(f.Edit10->text(), "咨询");
        EXPECT_TRUE(f.RadioButton1->isChecked());
        EXPECT_EQ(f.DateEdit1->text(), "2024-05-17");
        // The planned admission date starts empty, so a test that picks a bed and wants the save
        // to succeed has to fill it in.
        EXPECT_EQ(f.DateEdit2->text(), "");
        for (const ui::PickList* list : {f.ComboBox1, f.ComboBox2, f.ComboBox3, f.ComboBox4, f.ComboBox5, f.ComboBox6})
            EXPECT_EQ(list->text(), "甲项") << list->objectName().toStdString();
        EXPECT_TRUE(f.BitBtn1->isEnabled());
        EXPECT_TRUE(f.BitBtn2->isEnabled());
        // One comparison covers three captions in button order: 保存返回, 预约床位 and 放弃返回. Later tests
        // rely on these roles when they click BitBtn1 to BitBtn3.
        EXPECT_EQ(f.BitBtn1->text() + f.BitBtn2->text() + f.BitBtn3->text(), "保存返回预约床位放弃返回");
        EXPECT_EQ(f.BitBtn3->objectName(), "BitBtn3");
    });
    EXPECT_EQ(script.shown, QStringList{"zxjdsForm"});
}

TEST_F(EnquiryEditor, ANewEnquiryWithAPickedBedReservesItUnderItsNewNumber)
{
    // Number 7 is taken in advance so that the new enquiry must become 8. A number derived from
    // the row count would give 2 and fail.
    enquiry(7, "入住", "旧", "2024-04-01");
    openList();
    // A click is a row and a column, both counted from 0. Rows stand for rooms and the bed's
    // column is its number plus 4, so {0, 6} is 101 bed 2 and {1, 5} is 102 bed 1.
    pickerClicks = {{0, 6}}; // 101 bed 2
    whileEditorShown(true, [this] {
        enterRequired();
        zxjdsForm->BitBtn2->click();
        EXPECT_EQ(zxjdsForm->Edit6->text() + "-" + zxjdsForm->Edit7->text(), "101-2");
        zxjdsForm->DateEdit2->setText("2024-05-20");
        zxjdsForm->Edit4->setText(" 82 ");
        zxjdsForm->RadioButton2->setChecked(true);
        zxjdsForm->BitBtn1->click();
    });

    EXPECT_TRUE(script.messages.isEmpty()) << script.lastText().toStdString();
    const int id = newest();
    EXPECT_EQ(id, 8);
    // Fields without a separator run together in the result: room 101 and bed 2 read as 1012, and
    // the two list values as 甲项甲项.
    EXPECT_EQ(enquiryText(id, "[状态]||'|'||[咨询人]||'|'||[老人]||'|'||[性别]||'|'||[年龄]||'|'||[接待人]||'|'||"
                              "[预约撤销]||'|'||[计划入住]||'|'||[预约房间]||[床号]||'|'||[楼宇]||'|'||[次数]||'|'||"
                              "[关系]||[媒介渠道]"),
              "咨询|李一|李奶奶|女|82|超级用户|0|2024-05-20|1012|东楼|1|甲项甲项");
    EXPECT_TRUE(database.scalar("select [入住登记] from [咨询接待] where [编号]=8").isNull());
    // The bed text is its state, a slash and the number of the enquiry holding it, so a free bed
    // ends in the slash.
    EXPECT_EQ(bed("101", 2), "预约/8");
    EXPECT_EQ(bed("101", 1), "空闲/");
    // Reads the list's own dataset rather than the table, so the save must also have refreshed the
    // list.
    EXPECT_EQ(listed(wexarDMForm->ADODS_zxjd, "编号"), (QStringList{"7", "8"}));
}

TEST_F(EnquiryEditor, ANewEnquiryWithoutABedStoresNoneAndChangesNoBed)
{
    openList();
    whileEditorShown(true, [this] {
        enterRequired();
        zxjdsForm->BitBtn1->click();
    });
    // In SQL, joining null to text gives null. The expected text therefore proves that room, bed
    // and building are stored as empty strings, while the planned date is a real null.
    EXPECT_EQ(enquiryText(newest(), "[预约房间]||[床号]||[楼宇]||'|'||ifnull([计划入住],'null')"), "|null");
    EXPECT_EQ(bed("101", 1) + bed("101", 2) + bed("102", 1), "空闲/空闲/空闲/");
}

TEST_F(EnquiryEditor, TakingOverABedRevokesItsHolderAndMarksItForTheNewEnquiry)
{
    enquiry(5, "咨询", "王大爷", "2024-03-05", "101", "2", "2024-06-01");
    // A reservation has two sides, the enquiry's room and bed and the bed's own mark. Both are
    // seeded, since the take-over has to change both.
    reserveBed("101", 2, 5);
    openList();
    pickerClicks = {{0, 6}};
    whileEditorShown(true, [this] {
        enterRequired();
        zxjdsForm->BitBtn2->click();
        // The pick only remembers whose reservation is to go; enquiry 5 is changed by the save.
        EXPECT_EQ(zxjdsForm->RevokeReservationId, 5);
        zxjdsForm->DateEdit2->setText("2024-05-30");
        zxjdsForm->BitBtn1->click();
    });

    EXPECT_EQ(script.questions, QStringList{"床位已被老人“王大爷”于2024年3月5日预订，是否撤销？"});
    // Reads as revoked 1, room 101, bed 2: the revoked enquiry keeps its room and bed as a record
    // and only the flag changes.
    EXPECT_EQ(enquiryText(5, "[预约撤销]||[预约房间]||[床号]"), "11012");
    EXPECT_EQ(bed("101", 2), "预约/6");
}

TEST_F(EnquiryEditor, PickingAgainDropsTheEarlierPickWithItsTakeOver)
{
    enquiry(5, "咨询", "王大爷", "2024-03-05", "101", "2", "2024-06-01");
    reserveBed("101", 2, 5);
    openList();
    // Take over 101-2, then think again and pick the free 102-1.
    pickerClicks = {{0, 6}, {1, 5}};
    whileEditorShown(true, [this] {
        enterRequired();
        zxjdsForm->BitBtn2->click();
        zxjdsForm->BitBtn2->click();
        // The second pick must reset the remembered number. If it stayed at 5, saving would revoke
        // a reservation on a bed the new enquiry does not use.
        EXPECT_EQ(zxjdsForm->RevokeReservationId, 0);
        zxjdsForm->DateEdit2->setText("2024-05-30");
        zxjdsForm->BitBtn1->click();
    });
    EXPECT_EQ(enquiryText(5, "[预约撤销]"), "0");
    EXPECT_EQ(bed("101", 2), "预约/5");
    EXPECT_EQ(bed("102", 1), "预约/6");

    // Taking it over, then closing the picker without a pick, leaves nothing picked.
    pickerClicks = {{0, 6}};
    // Only one click is queued for two openings of the picker, so the second opening ends without
    // a pick. The save then passes with no planned date, which also shows that no bed is left in
    // the editor.
    whileEditorShown(true, [this] {
        enterRequired();
        zxjdsForm->BitBtn2->click();
        zxjdsForm->BitBtn2->click();
        EXPECT_EQ(zxjdsForm->Edit6->text() + zxjdsForm->Edit7->text(), "");
        zxjdsForm->BitBtn1->click();
    });
    EXPECT_EQ(enquiryText(5, "[预约撤销]"), "0");
    EXPECT_EQ(bed("101", 2), "预约/5");
    EXPECT_EQ(enquiryText(newest(), "[预约房间]"), "");
}

TEST_F(EnquiryEditor, TheSaveChecksComeInOrderAndWriteNothing)
{
    // Case k has its own fault and every fault of the checks after it.
    struct Check {
        const char* message;
        ui::Icon icon;
        const char* focus;
    };
    const Check checks[] = {
        {"咨询人姓名不能为空！", ui::Icon::Error, "Edit1"},
        {"联系方式不能为空！", ui::Icon::Error, "Edit2"},
        {"老人姓名不能为空！", ui::Icon::Error, "Edit3"},
        {"如果预订了床位就必须输入计划入住时间！", ui::Icon::Warning, "DateEdit2"},
        {"咨询日期不正确！", ui::Icon::Error, "DateEdit1"},
        {"计划入住时间不正确！", ui::Icon::Error, "DateEdit2"},
    };
    openList();
    for (int k = 0; k < int(std::size(checks)); ++k) {
        const Check& c = checks[k];
        script.messages.clear();
        // Queued anew for each case, so the pick does not depend on how many clicks the previous
        // case used up.
        pickerClicks = {{0, 5}};
        whileEditorShown(true, [&] {
            zxjdsForm->show();
            enterRequired();
            QLineEdit* const required[] = {zxjdsForm->Edit1, zxjdsForm->Edit2, zxjdsForm->Edit3};
            // Blanks the required fields from number k on: case 1 keeps Edit1 filled and empties
            // Edit2 and Edit3. From case 3 on the loop does nothing. Two spaces must count as
            // empty.
            for (int i = k; i < 3; ++i)
                required[i]->setText("  ");
            // Cases 0 to 3 hold a bed without a planned date, which is the fault of case 3. Cases
            // 4 and 5 pick none, as that check would otherwise stop them before the date checks.
            if (k <= 3)
                zxjdsForm->BitBtn2->click();
            // Month 13 is the fault of case 4 and is already present in cases 0 to 3. DateEdit2
            // can hold one fault at a time: it is empty up to case 4 and lacks the leading zeros
            // in case 5.
            zxjdsForm->DateEdit1->setText(k <= 4 ? "2024-13-01" : "2024-05-17");
            zxjdsForm->DateEdit2->setText(k == 5 ? "2024-5-2" : "");
            zxjdsForm->BitBtn1->click();
            EXPECT_EQ(zxjdsForm->focusWidget() ? zxjdsForm->focusWidget()->objectName() : QString(), c.focus)
                << c.message;
            zxjdsForm->hide();
        });
        // Exactly one message is expected, so the save has to stop at the first failing check
        // instead of reporting the rest too.
        ASSERT_EQ(script.texts(), QStringList{QString::fromUtf8(c.message)});
        EXPECT_EQ(script.lastIcon(), c.icon) << c.message;
    }
    EXPECT_EQ(database.count("[咨询接待]"), 0);
    EXPECT_EQ(bed("101", 1), "空闲/");
}

TEST_F(EnquiryEditor, TheCountTakesDigitsOnlyAndEmptyCountsAsOne)
{
    openList();
    whileEditorShown(true, [this] {
        enterRequired();
        zxjdsForm->Edit5->clear();
        for (const QChar typed : QStringLiteral("a3x")) {
            // Sends real key presses because the filter concerns typing. The character travels in
            // the event's text, so the key code can be 0; of a, 3 and x only 3 gets through.
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(typed));
            QApplication::sendEvent(zxjdsForm->Edit5, &press);
        }
        EXPECT_EQ(zxjdsForm->Edit5->text(), "3");
        zxjdsForm->Edit5->clear();
        zxjdsForm->BitBtn1->click();
    });
    EXPECT_EQ(enquiryText(newest(), "[次数]"), "1");
}

TEST_F(EnquiryEditor, ModifyingPositionsTheListsByExactMatchAndKeepsTheReservation)
{
    enquiry(5, "咨询", "王大爷", "2024-03-05", "101", "2", "2024-06-01");
    reserveBed("101", 2, 5);
    // 已删项 stands for a value that has since been removed from its list, while 乙项 and 甲项 still
    // exist there.
    database.exec("update [咨询接待] set [咨询人]='王一',[联系方式]='138',[关系]='乙项',[自理情况]='已删项',"
                  "[媒介渠道]='甲项',[性别]='女',[次数]=3 where [编号]=5");
    openList();
    whileEditorShown(false, [] {
        TzxjdsForm& f = *zxjdsForm;
        EXPECT_EQ(f.ComboBox1->text(), "乙项");
        // A stored value with no exact match selects nothing, rather than the first or a similar
        // entry. Saving then stores an empty 自理情况, as the check after the editor shows.
        EXPECT_EQ(f.ComboBox2->currentIndex(), -1);
        EXPECT_EQ(f.ComboBox6->text(), "甲项");
        EXPECT_TRUE(f.RadioButton2->isChecked());
        EXPECT_EQ(f.Edit5->text(), "3");
        EXPECT_EQ(f.Edit6->text() + f.Edit7->text(), "1012");
        EXPECT_EQ(f.DateEdit1->text() + "|" + f.DateEdit2->text(), "2024-03-05|2024-06-01");
        EXPECT_TRUE(f.BitBtn1->isEnabled());
        // The enquiry already holds a bed, so another cannot be picked here; the enquiry without a
        // reservation in the next test can pick one.
        EXPECT_FALSE(f.BitBtn2->isEnabled());
        f.Edit9->setText("回访");
        f.BitBtn1->click();
    });
    // The text ends in an empty 接待人: modifying does not enter the current user, whereas a new
    // enquiry stores 超级用户.
    EXPECT_EQ(enquiryText(5, "[备注]||'|'||[自理情况]||'|'||[预约房间]||[床号]||[楼宇]||'|'||[状态]||[接待人]"),
              "回访||1012东楼|咨询");
    EXPECT_EQ(bed("101", 2), "预约/5");
    EXPECT_EQ(database.count("[咨询接待]"), 1);
}

TEST_F(EnquiryEditor, AnEnquiryWithoutReservationReservesUnderItsOwnNumberWhenModified)
{
    enquiry(5, "咨询", "王大爷", "2024-03-05");
    // Contact name and phone are filled in because the save refuses blanks there, also when
    // modifying.
    database.exec("update [咨询接待] set [咨询人]='王一',[联系方式]='138' where [编号]=5");
    openList();
    pickerClicks = {{1, 5}};
    whileEditorShown(false, [] {
        zxjdsForm->BitBtn2->click();
        zxjdsForm->DateEdit2->setText("2024-05-21");
        zxjdsForm->BitBtn1->click();
    });
    EXPECT_EQ(enquiryText(5, "[预约房间]||[床号]||[楼宇]||[预约撤销]"), "1021东楼0");
    EXPECT_EQ(bed("102", 1), "预约/5");
}

// Once the state is 入住, both saving and picking a bed are switched off, so the stored enquiry
// cannot be changed from the editor.
TEST_F(EnquiryEditor, AnAdmittedEnquiryCanOnlyBeRead)
{
    enquiry(5, "入住", "王大爷", "2024-03-05");
    openList();
    whileEditorShown(false, [] {
        EXPECT_EQ(zxjdsForm->Edit10->text(), "入住");
        EXPECT_FALSE(zxjdsForm->BitBtn1->isEnabled());
        EXPECT_FALSE(zxjdsForm->BitBtn2->isEnabled());
    });
}

TEST_F(EnquiryEditor, GivingUpAfterAPickWritesNothing)
{
    openList();
    pickerClicks = {{0, 5}};
    whileEditorShown(true, [this] {
        enterRequired();
        zxjdsForm->DateEdit2->setText("2024-05-21");
        zxjdsForm->BitBtn2->click();
        // By now the form would pass all the checks, so it is the choice of this button that keeps
        // the enquiry and the bed unwritten.
        zxjdsForm->BitBtn3->click();
    });
    EXPECT_EQ(database.count("[咨询接待]"), 0);
    EXPECT_EQ(bed("101", 1), "空闲/");
}

TEST_F(EnquiryEditor, AFailingReservationLeavesTheEnquiryUnwrittenAndTheEditorOpen)
{
    enquiry(5, "咨询", "王大爷", "2024-03-05", "101", "2", "2024-06-01");
    reserveBed("101", 2, 5);
    // Makes any update of the room table fail inside the database, which breaks the save at its
    // bed write. It is created after the seeding so that the seeding is not affected.
    wexarDMForm->mainADOC.execute(
        "create temp trigger fail_bed before update on [房间信息] begin select raise(abort,'床位写入失败'); end");
    openList();
    pickerClicks = {{0, 6}};
    whileEditorShown(true, [this] {
        enterRequired();
        zxjdsForm->BitBtn2->click();
        zxjdsForm->DateEdit2->setText("2024-05-30");
        zxjdsForm->BitBtn1->click();
        EXPECT_EQ(zxjdsForm->result(), QDialog::Rejected);
    });
    EXPECT_TRUE(script.lastText().contains("床位写入失败")) << script.lastText().toStdString();
    EXPECT_EQ(script.lastIcon(), ui::Icon::Error);
    // Only the seeded enquiry remains and its revoked flag is still 0: the new row, the revocation
    // and the bed mark succeed or fail together.
    EXPECT_EQ(database.count("[咨询接待]"), 1);
    EXPECT_EQ(enquiryText(5, "[预约撤销]"), "0");
    EXPECT_EQ(bed("101", 2), "预约/5");
}

} // namespace
