/*
 * Edits one enquiry: who asked, about which old person, what was wanted and, if need be, which bed
 * is reserved. OpenForAdd() and OpenForEdit() load the six dictionaries, fill the fields and set
 * the reservation state, and return false when the dictionaries cannot be read. BitBtn2Click()
 * puts a bed from the room picker into the fields without saving it. Save() then compares the room
 * shown with the one the enquiry had when opened, and passes record and reservation together to
 * SaveEnquiry().
 */
#include "residents/zxjds.h"

#include "homedata/session.h"
#include "homedata/wexardm.h"
#include "platform/db/error.h"
#include "platform/system/clock.h"
#include "platform/widgets/dateedit.h"
#include "platform/widgets/dialog_parts.h"
#include "platform/widgets/picklist.h"
#include "residents/picklists.h"
#include "residents/xzfj.h"
#include "residents/zxjd.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

WindowInstance<TzxjdsForm> zxjdsForm;

namespace {

// The dictionaries of ComboBox1 to ComboBox6, in that order.
constexpr const char* kDictionaries[] = {"与老人关系", "自理情况", "本人成分", "咨询方式", "咨询意向", "媒介渠道"};

// Brings a stored date into the form the date fields show, by parsing it and formatting it again.
QString dateText(const QVariant& stored) { return sys::dateText(sys::parseDate(stored)); }

// Label and control side by side in one of the three cells of a row of the group's grid.
void place(QGridLayout* grid, int row, int column, const QString& caption, QWidget* control, int span = 1)
{
    // Each cell takes two grid columns, one for the label and one for the control. Column 1 with
    // span 2 puts the label in grid column 2 and lets the control cover 3 to 5, since 2 * 2 - 1 =
    // 3; that swallows the next cell's label column too.
    auto* label = new QLabel(caption, control->parentWidget());
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(label, row, column * 2);
    grid->addWidget(control, row, column * 2 + 1, 1, span * 2 - 1);
    control->setMinimumWidth(60);
    // The control columns 1, 3 and 5 share the spare width equally, while the label columns keep
    // to their text.
    for (int field = 1; field < 6; field += 2)
        grid->setColumnStretch(field, 1);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(4);
}

} // namespace

TzxjdsForm::TzxjdsForm(QWidget* parent) : RecordEditor(parent)
{
    ui::setUpRecordWindow(this, QStringLiteral("zxjdsForm"), QStringLiteral("咨询接待"), {462, 364});
    // The base makes its buttons at once: they get this editor's names and texts with them.
    BitBtn1->setText(QStringLiteral("保存返回"));
    // The base's cancel button, still closing without a save.
    BitBtn3 = RecordEditor::BitBtn2;
    BitBtn3->setObjectName(QStringLiteral("BitBtn3"));
    BitBtn3->setText(QStringLiteral("放弃返回"));
}

void TzxjdsForm::buildControls()
{
    // The base comes first; the layout and the tab order below rely on its buttons.
    RecordEditor::buildControls();
    const auto edit = [](const char* name, QWidget* group) {
        auto* e = new QLineEdit(group);
        e->setObjectName(QString::fromUtf8(name));
        return e;
    };
    const auto readOnly = [](const char* name, QWidget* group) { return ui::createValueEdit(QString::fromUtf8(name), group); };
    const auto list = [](const char* name, QWidget* group) {
        auto* l = new ui::PickList(group);
        l->setObjectName(QString::fromUtf8(name));
        return l;
    };
    const auto date = [](const char* name, QWidget* group) {
        auto* d = new ui::DateEdit(group);
        d->setObjectName(QString::fromUtf8(name));
        return d;
    };

    auto* enquirer = new QGroupBox(QStringLiteral("咨询人信息"), this);
    Edit1 = edit("Edit1", enquirer);
    ComboBox1 = list("ComboBox1", enquirer);
    Edit10 = readOnly("Edit10", enquirer);
    DateEdit1 = date("DateEdit1", enquirer);
    Edit2 = edit("Edit2", enquirer);
    auto* enquirerGrid = new QGridLayout(enquirer);
    place(enquirerGrid, 0, 0, QStringLiteral("姓名："), Edit1);
    place(enquirerGrid, 0, 1, QStringLiteral("与老人关系："), ComboBox1);
    place(enquirerGrid, 0, 2, QStringLiteral("状态："), Edit10);
    place(enquirerGrid, 1, 0, QStringLiteral("咨询日期："), DateEdit1);
    place(enquirerGrid, 1, 1, QStringLiteral("联系方式："), Edit2, 2);

    auto* elder = new QGroupBox(QStringLiteral("老人信息："), this);
    Edit3 = edit("Edit3", elder);
    RadioButton1 = new QRadioButton(QStringLiteral("男"), elder);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    RadioButton2 = new QRadioButton(QStringLiteral("女"), elder);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    Edit4 = edit("Edit4", elder);
    ComboBox2 = list("ComboBox2", elder);
    ComboBox3 = list("ComboBox3", elder);
    // The two buttons get a widget of their own, which lets place() treat them as one control. As
    // children of the same parent they exclude each other, so checking one clears the other.
    auto* sex = new QWidget(elder);
    auto* sexRow = new QHBoxLayout(sex);
    sexRow->setContentsMargins(0, 0, 0, 0);
    sexRow->addWidget(RadioButton1);
    sexRow->addWidget(RadioButton2);
    auto* elderGrid = new QGridLayout(elder);
    place(elderGrid, 0, 0, QStringLiteral("姓名："), Edit3);
    place(elderGrid, 0, 1, QStringLiteral("性别："), sex);
    place(elderGrid, 0, 2, QStringLiteral("年龄："), Edit4);
    place(elderGrid, 1, 0, QStringLiteral("自理情况："), ComboBox2);
    place(elderGrid, 1, 1, QStringLiteral("成分："), ComboBox3);

    auto* enquiry = new QGroupBox(QStringLiteral("咨询情况"), this);
    ComboBox4 = list("ComboBox4", enquiry);
    ComboBox5 = list("ComboBox5", enquiry);
    Edit5 = edit("Edit5", enquiry);
    // At most nine digits, so the largest entry, 999999999, still fits an int in record(). Zero
    // digits must stay acceptable: Qt does not signal editingFinished for input the validator
    // rejects, and Edit5Exit() could then not fill in the 1.
    Edit5->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,9}")), Edit5));
    connect(Edit5, &QLineEdit::editingFinished, this, &TzxjdsForm::Edit5Exit);
    ComboBox6 = list("ComboBox6", enquiry);
    Edit6 = readOnly("Edit6", enquiry);
    Edit7 = readOnly("Edit7", enquiry);
    DateEdit2 = date("DateEdit2", enquiry);
    Edit8 = edit("Edit8", enquiry);
    Edit9 = edit("Edit9", enquiry);
    auto* enquiryGrid = new QGridLayout(enquiry);
    place(enquiryGrid, 0, 0, QStringLiteral("咨询方式："), ComboBox4);
    place(enquiryGrid, 0, 1, QStringLiteral("咨询意向："), ComboBox5);
    place(enquiryGrid, 0, 2, QStringLiteral("次数："), Edit5);
    place(enquiryGrid, 1, 0, QStringLiteral("媒介渠道："), ComboBox6);
    place(enquiryGrid, 1, 1, QStringLiteral("预定房间："), Edit6);
    place(enquiryGrid, 1, 2, QStringLiteral("床位："), Edit7);
    place(enquiryGrid, 2, 0, QStringLiteral("计划入住："), DateEdit2);
    place(enquiryGrid, 2, 1, QStringLiteral("家庭住址："), Edit8, 2);
    place(enquiryGrid, 3, 0, QStringLiteral("备注："), Edit9, 3);

    // A date shows whole.
    DateEdit1->setMinimumWidth(106);
    // Set after place(), which gives every control a minimum of 60 and would undo a width set
    // earlier.
    DateEdit2->setMinimumWidth(106);

    BitBtn2 = new QPushButton(QStringLiteral("预约床位"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    // Keeps Enter in a field from opening the room picker, as a dialog may press an auto-default
    // button on that key.
    BitBtn2->setAutoDefault(false);
    connect(BitBtn2, &QPushButton::clicked, this, &TzxjdsForm::BitBtn2Click);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* button : {BitBtn1, BitBtn2, BitBtn3}) {
        buttons->addWidget(button);
        buttons->addSpacing(16);
    }
    buttons->addStretch();

    auto* rows = new QVBoxLayout(this);
    rows->setContentsMargins(8, 6, 8, 8);
    rows->addWidget(enquirer);
    rows->addWidget(elder);
    rows->addWidget(enquiry);
    rows->addLayout(buttons);
    // The buttons come last in the tab order, after the fields above them.
    QWidget::setTabOrder(Edit9, BitBtn1);
    QWidget::setTabOrder(BitBtn1, BitBtn2);
    QWidget::setTabOrder(BitBtn2, BitBtn3);
}

// Pairs the lists with kDictionaries by position, so both must keep the same order and length. A
// failed read throws; the two opening methods catch it.
void TzxjdsForm::fillLists()
{
    ui::PickList* const lists[] = {ComboBox1, ComboBox2, ComboBox3, ComboBox4, ComboBox5, ComboBox6};
    for (size_t i = 0; i < std::size(lists); ++i)
        lists[i]->fill(QString(), ReadPickListItems(DictionarySql(QString::fromUtf8(kDictionaries[i]))));
}

// Prepares the editor for a new enquiry. The lists are read first, so that a database error
// returns before any other field or the reservation state has changed.
bool TzxjdsForm::OpenForAdd()
{
    try {
        fillLists();
    } catch (const db::DbError& e) {
        ui::showError(e.message());
        return false;
    }
    for (QLineEdit* e : {Edit1, Edit2, Edit3, Edit4, Edit6, Edit7, Edit8, Edit9})
        e->clear();
    // Count and state are missing from the loop above because they start with values: one contact,
    // and an open enquiry.
    Edit5->setText(QStringLiteral("1"));
    Edit10->setText(residents::kEnquiryOpen);
    RadioButton1->setChecked(true);
    DateEdit1->setText(sys::dateText(sys::today()));
    DateEdit2->clear();
    // Switched on explicitly, because an admitted or reserved enquiry edited before may have left
    // them disabled.
    BitBtn1->setEnabled(true);
    BitBtn2->setEnabled(true);
    AddMode = true;
    RecordId = 0;
    CallerCode = FromList;
    // Nothing is reserved yet. The empty OldReservedRoom is what later lets Save() reserve a bed
    // for this enquiry.
    ReservedBuilding.clear();
    OldReservedRoom.clear();
    RevokeReservationId = 0;
    Edit1->setFocus();
    return true;
}

// Shows the enquiry the dataset stands on, and like OpenForAdd() changes nothing but the lists if
// reading them fails. An admitted enquiry can be looked at but not saved, since its save button is
// disabled.
bool TzxjdsForm::OpenForEdit(const db::Dataset& enquiry)
{
    try {
        fillLists();
    } catch (const db::DbError& e) {
        ui::showError(e.message());
        return false;
    }
    const auto text = [&enquiry](const char* column) { return enquiry.text(QString::fromUtf8(column)); };
    // A value no longer in its dictionary shows no selection and is saved empty.
    const std::pair<ui::PickList*, const char*> lists[] = {{ComboBox1, "关系"},     {ComboBox2, "自理情况"},
                                                           {ComboBox3, "成分"},     {ComboBox4, "咨询方式"},
                                                           {ComboBox5, "咨询意向"}, {ComboBox6, "媒介渠道"}};
    for (const auto& [list, column] : lists)
        list->selectText(text(column));
    const std::pair<QLineEdit*, const char*> edits[] = {
        {Edit1, "咨询人"},   {Edit2, "联系方式"}, {Edit3, "老人"},     {Edit4, "年龄"}, {Edit5, "次数"},
        {Edit6, "预约房间"}, {Edit7, "床号"},     {Edit8, "家庭住址"}, {Edit9, "备注"}, {Edit10, "状态"}};
    for (const auto& [edit, column] : edits)
        edit->setText(text(column));
    // A stored value other than 女, an empty one included, selects 男, so that one of the two is
    // checked.
    const bool female = text("性别") == QStringLiteral("女");
    RadioButton1->setChecked(!female);
    RadioButton2->setChecked(female);
    DateEdit1->setText(dateText(enquiry.value(QStringLiteral("咨询日期"))));
    DateEdit2->setText(dateText(enquiry.value(QStringLiteral("计划入住"))));

    const bool admitted = text("状态") == residents::kEnquiryAdmitted;
    BitBtn1->setEnabled(!admitted);
    // An enquiry keeps the reservation it has, or had.
    BitBtn2->setEnabled(!admitted && text("预约房间").isEmpty());
    AddMode = false;
    RecordId = enquiry.value(QStringLiteral("编号")).toInt();
    CallerCode = FromList;
    // The building has no field on the form, so it is kept here and goes back unchanged with the
    // record unless a new bed is picked.
    ReservedBuilding = text("楼宇");
    // The room as it stood at opening. Save() needs it to tell a bed picked now from a reservation
    // that was there before.
    OldReservedRoom = text("预约房间");
    RevokeReservationId = 0;
    Edit1->setFocus();
    return true;
}

void TzxjdsForm::BitBtn2Click()
{
    // A new pick replaces the last one with its take-over, so that one bed never
    // ends up reserved twice; closing the picker without a pick leaves none.
    Edit6->clear();
    Edit7->clear();
    ReservedBuilding.clear();
    RevokeReservationId = 0;
    // The code 2 tells the picker that the enquiry editor opened it. For a free bed the take-over
    // number is 0; for a reserved one it is the enquiry that loses the bed. The database is not
    // touched until Save().
    if (const std::optional<BedPick> pick = OpenRoomPicker(2)) {
        Edit6->setText(pick->room);
        Edit7->setText(pick->bed);
        ReservedBuilding = pick->building;
        RevokeReservationId = pick->takenOverReservation;
    }
}

// An enquiry counts as at least one contact when the field is left blank. A typed 0 is kept.
void TzxjdsForm::Edit5Exit()
{
    if (Edit5->text().isEmpty())
        Edit5->setText(QStringLiteral("1"));
}

// Stops at the first rule broken and passes that field to Refuse(). Enquirer, contact details and
// the old person's name are required, along with a valid enquiry date.
bool TzxjdsForm::CheckInput()
{
    if (Edit1->text().trimmed().isEmpty())
        return Refuse(Edit1, QStringLiteral("咨询人姓名不能为空！"), ui::Icon::Error);
    if (Edit2->text().trimmed().isEmpty())
        return Refuse(Edit2, QStringLiteral("联系方式不能为空！"), ui::Icon::Error);
    if (Edit3->text().trimmed().isEmpty())
        return Refuse(Edit3, QStringLiteral("老人姓名不能为空！"), ui::Icon::Error);
    // A reserved room needs a planned admission date. Without a reservation the date may stay
    // blank, but if given it must be a real one, which is tested further down.
    if (!Edit6->text().trimmed().isEmpty() && DateEdit2->isEmpty())
        return Refuse(DateEdit2, QStringLiteral("如果预订了床位就必须输入计划入住时间！"));
    // A date that is no date would be stored as it stands.
    if (!DateEdit1->isValid())
        return Refuse(DateEdit1, QStringLiteral("咨询日期不正确！"), ui::Icon::Error);
    if (!DateEdit2->isEmpty() && !DateEdit2->isValid())
        return Refuse(DateEdit2, QStringLiteral("计划入住时间不正确！"), ui::Icon::Error);
    return true;
}

// Collects the form into one record, trimming the typed text. It relies on CheckInput() for dates
// that can be formatted, and on Edit5Exit() for a contact count, since an empty text would convert
// to 0.
residents::EnquiryRecord TzxjdsForm::record() const
{
    residents::EnquiryRecord r;
    r.date = sys::dateText(DateEdit1->date());
    r.enquirer = Edit1->text().trimmed();
    r.relation = ComboBox1->text().trimmed();
    r.elder = Edit3->text().trimmed();
    r.sex = RadioButton1->isChecked() ? QStringLiteral("男") : QStringLiteral("女");
    r.age = Edit4->text().trimmed();
    r.selfCare = ComboBox2->text().trimmed();
    r.way = ComboBox4->text().trimmed();
    r.intention = ComboBox5->text().trimmed();
    r.channel = ComboBox6->text().trimmed();
    // A blank plan is stored as empty text, not as the formatted form of an invalid date.
    r.plannedAdmission = DateEdit2->isEmpty() ? QString() : sys::dateText(DateEdit2->date());
    r.room = Edit6->text().trimmed();
    r.bed = Edit7->text().trimmed();
    r.contact = Edit2->text().trimmed();
    r.background = ComboBox3->text().trimmed();
    r.contacts = Edit5->text().toInt();
    r.address = Edit8->text().trimmed();
    r.remark = Edit9->text().trimmed();
    r.building = ReservedBuilding;
    return r;
}

void TzxjdsForm::Save()
{
    // Called again here, so that the count is filled in even if the field never signalled the end
    // of editing.
    Edit5Exit();
    residents::EnquirySave save;
    save.adding = AddMode;
    save.id = RecordId;
    save.record = record();
    save.operatorName = session::CurrentOperator();
    // Only an enquiry that had no reservation when opened reserves the bed picked now.
    save.reserve = OldReservedRoom.isEmpty() && !save.record.room.isEmpty();
    // If the enquiry opened without a room and the operator took the bed of enquiry 57, reserve is
    // true and takenOver is 57. If it already had a room, reserve is false and takenOver is 0, so
    // no other enquiry's reservation is named.
    save.takenOver = save.reserve ? RevokeReservationId : 0;
    residents::SaveEnquiry(wexarDMForm->mainADOC, save);
}

RecordListForm* TzxjdsForm::ListWindow() const { return zxjdForm; }
