/*
 * Records visits to residents in one dialog: an arrival is inserted as a new row, and opening the
 * visit again updates it with the departure. OpenForAdd or OpenForEdit fills the controls,
 * CheckInput refuses what must not be stored, and Save turns the controls into named parameters
 * for WriteRecord. ContractNo ties the visit to the resident, and ResidentPicked sets it together
 * with the shown name and room. Save relies on CheckInput having passed, since both build their
 * moments from the same text through VisitMoment.
 */
#include "residents/lfdjs.h"

#include "homedata/session.h"
#include "homedata/wexardm.h"
#include "platform/db/error.h"
#include "platform/system/clock.h"
#include "platform/widgets/dateedit.h"
#include "platform/widgets/dialog_parts.h"
#include "residents/lfdj.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

WindowInstance<TlfdjsForm> lfdjsForm;

namespace {

// Used both to fill the time fields and to parse them in VisitMoment, so a time written here reads
// back unchanged.
const QString kTimeForm = QStringLiteral("HH:mm:ss");

QLineEdit* timeEdit(const char* name, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromUtf8(name));
    // The mask admits digits only but knows no ranges: 25:00:00 can be typed and is caught later
    // by VisitMoment. The colons belong to the text even when no digit is entered, so an untouched
    // field is not an empty string.
    edit->setInputMask(QStringLiteral("99:99:99; "));
    edit->setFixedWidth(70);
    return edit;
}

} // namespace

// Both parts are parsed strictly. "2024-02-30" with "10:00:00" gives an invalid QDateTime because
// the day does not exist, and so does "2024-02-28" with "24:00:00". Callers test isValid() instead
// of receiving a corrected moment.
QDateTime VisitMoment(const QString& date, const QString& time)
{
    const QDate day = QDate::fromString(date.trimmed(), QStringLiteral("yyyy-MM-dd"));
    const QTime at = QTime::fromString(time, kTimeForm);
    return day.isValid() && at.isValid() ? QDateTime(day, at) : QDateTime();
}

TlfdjsForm::TlfdjsForm(QWidget* parent) : RecordEditor(parent)
{
    ui::setUpRecordWindow(this, QStringLiteral("lfdjsForm"), QStringLiteral("来访登记"), {620, 348});
}

// The control pointers are null until this has run. Controls are created in reading order because
// Qt's default tab order is the order of creation.
void TlfdjsForm::buildControls()
{
    RecordEditor::buildControls();
    const auto edit = [this](const char* name) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromUtf8(name));
        return e;
    };
    Edit1 = ui::createValueEdit(QStringLiteral("Edit1"), this);
    // Comes before the connect, which needs SpeedButton1 to exist.
    CreatePickerButton();
    connect(SpeedButton1, &QToolButton::clicked, this, &TlfdjsForm::SpeedButton1Click);
    Edit2 = edit("Edit2");
    Edit3 = edit("Edit3");
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setEditable(true);
    // The list is kept for the relatives of the picked resident; a typed visitor stays in the edit
    // line and is not added to it.
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    Edit4 = edit("Edit4");
    Edit5 = edit("Edit5");
    Edit6 = edit("Edit6");
    DateEdit1 = new ui::DateEdit(this);
    DateEdit1->setObjectName(QStringLiteral("DateEdit1"));
    MaskEdit1 = timeEdit("MaskEdit1", this);
    DateEdit2 = new ui::DateEdit(this);
    DateEdit2->setObjectName(QStringLiteral("DateEdit2"));
    MaskEdit2 = timeEdit("MaskEdit2", this);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setTabChangesFocus(true);

    const auto label = [this](const char* caption) { return new QLabel(QString::fromUtf8(caption), this); };
    const auto pair = [](QWidget* a, QWidget* b) {
        auto* row = new QHBoxLayout;
        row->setSpacing(4);
        row->addWidget(a);
        row->addWidget(b);
        // The stretch takes up the spare width, so the time stays next to its date.
        row->addStretch();
        return row;
    };
    auto* fields = new QGridLayout;
    fields->setHorizontalSpacing(8);
    fields->setColumnStretch(1, 1);
    fields->setColumnStretch(3, 1);
    fields->addWidget(label("受访老人："), 0, 0);
    auto* resident = new QHBoxLayout;
    resident->addWidget(Edit1);
    resident->addWidget(SpeedButton1);
    fields->addLayout(resident, 0, 1);
    fields->addWidget(label("楼宇："), 0, 2);
    fields->addWidget(Edit2, 0, 3);
    fields->addWidget(label("房间号："), 1, 0);
    fields->addWidget(Edit3, 1, 1);
    fields->addWidget(label("来访人："), 1, 2);
    fields->addWidget(ComboBox1, 1, 3);
    fields->addWidget(label("证件号："), 2, 0);
    fields->addWidget(Edit4, 2, 1);
    fields->addWidget(label("电话："), 2, 2);
    fields->addWidget(Edit5, 2, 3);
    fields->addWidget(label("来访人数："), 3, 0);
    fields->addWidget(Edit6, 3, 1);
    fields->addWidget(label("来访时间："), 4, 0);
    fields->addLayout(pair(DateEdit1, MaskEdit1), 4, 1);
    fields->addWidget(label("离开时间："), 4, 2);
    fields->addLayout(pair(DateEdit2, MaskEdit2), 4, 3);
    fields->addWidget(label("备注："), 5, 0, Qt::AlignTop);
    fields->addWidget(Memo1, 5, 1, 1, 3);
    auto* rows = new QVBoxLayout(this);
    rows->setContentsMargins(16, 12, 16, 10);
    rows->addLayout(fields);
    rows->addWidget(ButtonRow());
}

void TlfdjsForm::OpenForAdd()
{
    for (QLineEdit* e : {Edit1, Edit2, Edit3, Edit4, Edit5, Edit6})
        e->clear();
    // Clears the edit line only; the items of the list stay.
    ComboBox1->setEditText(QString());
    Memo1->clear();
    // The clock is read once, so date and time belong to the same moment even around midnight.
    const QDateTime now = sys::now();
    DateEdit1->setText(sys::dateText(now.date()));
    MaskEdit1->setText(now.time().toString(kTimeForm));
    // No departure can be entered on arrival, and CheckInput does not look at these two fields in
    // AddMode. The cast gives the braced list a single element type.
    for (QLineEdit* e : {static_cast<QLineEdit*>(DateEdit2), MaskEdit2}) {
        e->clear();
        e->setEnabled(false);
    }
    // The contract number stays empty until ResidentPicked supplies it.
    HandOverNew(QString(), FromList);
    SpeedButton1->setFocus();
}

void TlfdjsForm::OpenForEdit(const db::Dataset& visit)
{
    const auto text = [&visit](const char* column) { return visit.text(QString::fromUtf8(column)); };
    Edit1->setText(text("受访老人"));
    Edit2->setText(text("楼宇名称"));
    Edit3->setText(text("房间号"));
    Edit4->setText(text("证件号码"));
    Edit5->setText(text("联系电话"));
    Edit6->setText(text("来访人数"));
    ComboBox1->setEditText(text("来访人"));
    Memo1->setPlainText(text("备注"));
    const QDateTime arrival = sys::parseDateTime(visit.value(QStringLiteral("来访时间")));
    DateEdit1->setText(sys::dateText(arrival.date()));
    // A stored arrival that cannot be parsed leaves the time blank, so CheckInput refuses the
    // record until a real one is entered.
    MaskEdit1->setText(arrival.isValid() ? arrival.time().toString(kTimeForm) : QString());
    // Recording the departure is why a visit is opened again: by default now.
    const QVariant stored = visit.value(QStringLiteral("离开时间"));
    // A null departure becomes the current time, while a stored one is kept, so correcting an old
    // visit does not move its end.
    const QDateTime departure = stored.isNull() ? sys::now() : sys::parseDateTime(stored);
    DateEdit2->setText(sys::dateText(departure.date()));
    MaskEdit2->setText(departure.isValid() ? departure.time().toString(kTimeForm) : QString());
    // The same window may have been used for an arrival before, which disabled both fields.
    DateEdit2->setEnabled(true);
    MaskEdit2->setEnabled(true);
    HandOverRow(visit, FromList, false);
    DateEdit2->setFocus();
}

void TlfdjsForm::ResidentPicked(const db::Dataset& resident)
{
    // The picker holds the editor itself, not its instance.
    ensureBuilt();
    // The resident's row calls these columns [楼宇] and [房间], whereas the visit's row calls them
    // [楼宇名称] and [房间号].
    Edit1->setText(resident.text(QStringLiteral("姓名")));
    Edit2->setText(resident.text(QStringLiteral("楼宇")));
    Edit3->setText(resident.text(QStringLiteral("房间")));
    ContractNo = resident.text(QStringLiteral("合同号"));
    // Every pick offers that resident's relatives only.
    ComboBox1->clear();
    // A query shared through the data module: it is closed before the parameter changes, opened
    // for this contract number, and closed again once the names are copied. If it fails, the
    // resident stays picked and the visitor can still be typed.
    db::Dataset& relatives = wexarDMForm->ADOQ_lrqshth;
    try {
        relatives.close();
        relatives.setParam(QStringLiteral("hth"), ContractNo);
        relatives.open();
        for (bool more = relatives.first(); more; more = relatives.next())
            ComboBox1->addItem(relatives.text(QStringLiteral("姓名")));
        relatives.close();
    } catch (const db::DbError& e) {
        ui::showError(e.message());
    }
    // Proposes the first relative. With none the index is -1 and the visitor has to be typed,
    // since CheckInput refuses an empty name.
    ComboBox1->setCurrentIndex(ComboBox1->count() > 0 ? 0 : -1);
}

void TlfdjsForm::SpeedButton1Click() { PickResident(this, 3); }

// Checks run from the resident to the departure and stop at the first refusal, which names the
// control concerned.
bool TlfdjsForm::CheckInput()
{
    if (Edit1->text().trimmed().isEmpty())
        return Refuse(Edit1, QStringLiteral("请选择受访老人！"));
    if (ComboBox1->currentText().trimmed().isEmpty())
        return Refuse(ComboBox1, QStringLiteral("来访人不能为空！"), ui::Icon::Error);
    // Times that are no times would be stored as they stand.
    const QDateTime arrival = VisitMoment(DateEdit1->text(), MaskEdit1->text());
    // The focus goes to the part at fault: with a valid date and "25:10:00" it is the time field,
    // otherwise the date field.
    if (!arrival.isValid())
        return Refuse(DateEdit1->isValid() ? static_cast<QWidget*>(MaskEdit1) : DateEdit1, QStringLiteral("来访时间不正确！"),
                      ui::Icon::Error);
    // The departure fields are disabled for an arrival, so the remaining checks concern only a
    // visit opened again. Such a visit cannot be saved without a departure.
    if (AddMode)
        return true;
    const QDateTime departure = VisitMoment(DateEdit2->text(), MaskEdit2->text());
    if (!departure.isValid())
        return Refuse(DateEdit2->isValid() ? static_cast<QWidget*>(MaskEdit2) : DateEdit2, QStringLiteral("离开时间不正确！"),
                      ui::Icon::Error);
    // Equal moments pass: an arrival at 14:00:00 may end at 14:00:00, but not at 13:59:59.
    if (departure < arrival)
        return Refuse(DateEdit2, QStringLiteral("离开时间不能早于来访时间！"), ui::Icon::Error);
    return true;
}

void TlfdjsForm::Save()
{
    // The keys are the parameter names of the two statements below. These are the values that both
    // statements use.
    db::Params values{
        {QStringLiteral("hth"), ContractNo},
        {QStringLiteral("sflr"), Edit1->text().trimmed()},
        {QStringLiteral("lymc"), Edit2->text().trimmed()},
        {QStringLiteral("fjh"), Edit3->text().trimmed()},
        {QStringLiteral("lfr"), ComboBox1->currentText().trimmed()},
        {QStringLiteral("zjhm"), Edit4->text().trimmed()},
        {QStringLiteral("lxdh"), Edit5->text().trimmed()},
        {QStringLiteral("lfrs"), Edit6->text().trimmed()},
        {QStringLiteral("lfsj"), sys::dateTimeText(VisitMoment(DateEdit1->text(), MaskEdit1->text()))},
        {QStringLiteral("bz"), Memo1->toPlainText().trimmed()},
    };
    // Each mode adds the one value its statement needs beyond the shared ones. The insert stores
    // the operator and leaves the departure unset; the update stores the departure and does not
    // touch the operator who recorded the arrival.
    if (AddMode)
        values.insert(QStringLiteral("czy"), session::CurrentOperator());
    else
        values.insert(QStringLiteral("lksj"), sys::dateTimeText(VisitMoment(DateEdit2->text(), MaskEdit2->text())));
    WriteRecord(QStringLiteral("insert into [来访登记] ([合同号],[受访老人],[楼宇名称],[房间号],[来访人],[证件号码],"
                               "[联系电话],[来访人数],[来访时间],[备注],[操作员]) values (:hth,:sflr,:lymc,:fjh,:lfr,"
                               ":zjhm,:lxdh,:lfrs,:lfsj,:bz,:czy)"),
                QStringLiteral("update [来访登记] set [合同号]=:hth,[受访老人]=:sflr,[楼宇名称]=:lymc,[房间号]=:fjh,"
                               "[来访人]=:lfr,[证件号码]=:zjhm,[联系电话]=:lxdh,[来访人数]=:lfrs,[来访时间]=:lfsj,"
                               "[离开时间]=:lksj,[备注]=:bz where [编号]=:bh"),
                values);
}

RecordListForm* TlfdjsForm::ListWindow() const { return lfdjForm; }
