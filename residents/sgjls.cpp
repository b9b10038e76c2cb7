/*
 * Edits one incident of a resident. OpenForAdd or OpenForEdit refills the kinds, fills the fields
 * and then hands the record over to the base editor; CheckInput guards what Save writes. Day and
 * time of day are edited in two fields but stored as one text in [时间], so opening splits the value
 * and saving joins it again.
 */
#include "residents/sgjls.h"

#include "platform/system/clock.h"
#include "platform/widgets/dateedit.h"
#include "platform/widgets/picklist.h"
#include "residents/picklists.h"
#include "residents/sgjl.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTime>
#include <QVBoxLayout>

WindowInstance<TsgjlsForm> sgjlsForm;

namespace {
// Shared by filling the time field and checking it, so a time filled in by the program passes its
// own check.
const QString kTimeFormat = QStringLiteral("HH:mm:ss");
}

QString IncidentKindsSql() { return QStringLiteral("select [内容] from [事故类别] order by [编号]"); }

// The pattern demands two digits in each part, and QTime then rejects impossible values: "9:05:00"
// fails the first test, "24:00:00" passes it and fails the second.
bool IsTimeOfDay(const QString& text)
{
    static const QRegularExpression form(QStringLiteral(R"(^[0-9]{2}:[0-9]{2}:[0-9]{2}$)"));
    return form.match(text).hasMatch() && QTime::fromString(text, kTimeFormat).isValid();
}

TsgjlsForm::TsgjlsForm(QWidget* parent)
    : ResidentRecordEditor(QStringLiteral("sgjlsForm"), QStringLiteral("事故记录"), {420, 320}, 6, ResidentTab::Incidents, parent)
{}

void TsgjlsForm::buildControls()
{
    ResidentRecordEditor::buildControls();
    // The input controls are created in the order the operator tabs through them: kind, day, time,
    // resident, person responsible, cause. ResidentRow is therefore called between the time and
    // Edit2, although the layout is put together later.
    ComboBox1 = new ui::PickList(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    DateEdit1 = new ui::DateEdit(this);
    DateEdit1->setObjectName(QStringLiteral("DateEdit1"));
    MaskEdit1 = new QLineEdit(this);
    MaskEdit1->setObjectName(QStringLiteral("MaskEdit1"));
    // Positions not filled in are dropped from text(), so an untouched field reads "::" and not as
    // empty; IsTimeOfDay rejects that.
    MaskEdit1->setInputMask(QStringLiteral("99:99:99;_"));
    MaskEdit1->setFixedWidth(70);
    QLayout* resident = ResidentRow();
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    // Tab moves on to the next control instead of entering a tab character in the cause.
    Memo1->setTabChangesFocus(true);

    auto* when = new QHBoxLayout;
    when->addWidget(DateEdit1);
    when->addWidget(MaskEdit1);
    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("事故类型："), ComboBox1);
    fields->addRow(QStringLiteral("时间："), when);
    fields->addRow(QStringLiteral("老人姓名："), resident);
    fields->addRow(QStringLiteral("责任人："), Edit2);
    fields->addRow(QStringLiteral("事故原因："), Memo1);
    auto* rows = new QVBoxLayout(this);
    rows->addLayout(fields);
    rows->addWidget(ButtonRow());
}

// Runs at every opening, so kinds changed in the dictionary show up. Index -1 leaves no kind
// selected, which makes the operator choose one instead of accepting the first.
void TsgjlsForm::refillKinds()
{
    ComboBox1->fill(QString(), ReadPickListItems(IncidentKindsSql()));
    ComboBox1->setCurrentIndex(-1);
}

void TsgjlsForm::OpenForAdd(const QString& contractNo, const QString& residentName, const QString& responsible, int callerCode)
{
    refillKinds();
    Edit1->setText(residentName);
    Edit2->setText(responsible);
    Memo1->clear();
    // The clock is read once for both fields; two readings around midnight could pair the old day
    // with the new time.
    const QDateTime now = sys::now();
    DateEdit1->setText(sys::dateText(now.date()));
    MaskEdit1->setText(now.time().toString(kTimeFormat));
    HandOverNew(contractNo, callerCode);
    ComboBox1->setFocus();
}

void TsgjlsForm::OpenForEdit(const db::Dataset& row, int callerCode)
{
    refillKinds();
    // Must follow refillKinds, which replaces the items and clears the selection.
    ComboBox1->selectText(row.text(QStringLiteral("事故类型")));
    Edit1->setText(row.text(QStringLiteral("老人")));
    Edit2->setText(row.text(QStringLiteral("责任人")));
    Memo1->setPlainText(row.text(QStringLiteral("事故原因")));
    const QDateTime when = sys::parseDateTime(row.value(QStringLiteral("时间")));
    DateEdit1->setText(sys::dateText(when.date()));
    // A stored time that cannot be parsed leaves the field blank, so CheckInput asks for a real
    // one before the record can be saved.
    MaskEdit1->setText(when.isValid() ? when.time().toString(kTimeFormat) : QString());
    // Goes through HandOverRecord, which remembers the present contract in case the picker moves
    // the incident to another resident. The false means that no settled lock applies.
    HandOverRecord(row, callerCode, false);
    ComboBox1->setFocus();
}

// Replaces whatever Edit2 held, including a name typed by hand. A resident without a nurse leaves
// it empty, and CheckInput then asks for a name.
void TsgjlsForm::ResidentPicked(const db::Dataset& resident)
{
    ResidentRecordEditor::ResidentPicked(resident);
    Edit2->setText(resident.text(QStringLiteral("护理员")));
}

// Stops at the first field that fails, so the operator sees one message at a time. Text of blanks
// alone counts as empty, matching the trimming in Save.
bool TsgjlsForm::CheckInput()
{
    if (ComboBox1->text().trimmed().isEmpty())
        return Refuse(ComboBox1, QStringLiteral("请选择事故类型！"));
    if (Edit1->text().trimmed().isEmpty())
        return Refuse(Edit1, QStringLiteral("请选择事故老人！"));
    if (Edit2->text().trimmed().isEmpty())
        return Refuse(Edit2, QStringLiteral("请输入责任人！"));
    if (Memo1->toPlainText().trimmed().isEmpty())
        return Refuse(Memo1, QStringLiteral("请输入事故原因！"));
    // The list finds an incident by its stored "yyyy-mm-dd hh:nn:ss": a part
    // missing would hide it from every range.
    if (!DateEdit1->isValid())
        return Refuse(DateEdit1, QStringLiteral("请输入正确的事故日期！"));
    if (!IsTimeOfDay(MaskEdit1->text()))
        return Refuse(MaskEdit1, QStringLiteral("请输入正确的事故时间（时:分:秒）！"));
    return true;
}

// Relies on CheckInput having accepted the date and time: they are joined by one space, as in
// "2024-05-06 07:08:09", the form the list searches by. The values are shared by both statements;
// bh, needed only by the update, is not among them.
void TsgjlsForm::Save()
{
    WriteRecord(QStringLiteral("insert into [老人事故] ([合同号],[老人],[责任人],[时间],[事故类型],[事故原因]) "
                               "values(:hth,:lr,:zrr,:sj,:sglx,:sgyy)"),
                QStringLiteral("update [老人事故] set [合同号]=:hth,[老人]=:lr,[责任人]=:zrr,[时间]=:sj,[事故类型]=:sglx,"
                               "[事故原因]=:sgyy where [编号]=:bh"),
                {{QStringLiteral("hth"), ContractNo},
                 {QStringLiteral("lr"), Edit1->text().trimmed()},
                 {QStringLiteral("zrr"), Edit2->text().trimmed()},
                 {QStringLiteral("sj"), sys::dateText(DateEdit1->date()) + QLatin1Char(' ') + MaskEdit1->text()},
                 {QStringLiteral("sglx"), ComboBox1->text().trimmed()},
                 {QStringLiteral("sgyy"), Memo1->toPlainText().trimmed()}});
}

RecordListForm* TsgjlsForm::ListWindow() const { return sgjlForm; }
