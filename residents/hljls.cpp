/*
 * Edits one nursing record for a resident. An opener calls OpenForAdd or OpenForEdit, which fill
 * the fields and hand the record's identity to the base class, and then shows the dialog.
 * CheckInput and Save later read the fields back, and the base's WriteRecord does the writing. The
 * name field Edit1 and the contract number also belong to the base.
 */
#include "residents/hljls.h"

#include "platform/system/clock.h"
#include "platform/widgets/dateedit.h"
#include "residents/hljl.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

WindowInstance<ThljlsForm> hljlsForm;

ThljlsForm::ThljlsForm(QWidget* parent)
    : ResidentRecordEditor(QStringLiteral("hljlsForm"), QStringLiteral("护理记录"), {460, 320}, 5, ResidentTab::Nursing, parent)
{}

void ThljlsForm::buildControls()
{
    // The base part is built first, since ResidentRow() and ButtonRow() are then placed in this
    // window's layout.
    ResidentRecordEditor::buildControls();
    QLayout* resident = ResidentRow();
    DateEdit1 = new ui::DateEdit(this);
    DateEdit1->setObjectName(QStringLiteral("DateEdit1"));
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Without this, Tab would type a tab character into the text and the keyboard could not move
    // on to the buttons.
    Memo1->setTabChangesFocus(true);

    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("老人姓名："), resident);
    fields->addRow(QStringLiteral("护理日期："), DateEdit1);
    fields->addRow(QStringLiteral("健康情况："), Edit2);
    fields->addRow(QStringLiteral("护理及用药情况："), Memo1);
    auto* rows = new QVBoxLayout(this);
    rows->addLayout(fields);
    rows->addWidget(ButtonRow());
}

// Clears what an earlier use of the window may have left behind. With a name already given, typing
// can start at the state of health.
void ThljlsForm::OpenForAdd(const QString& contractNo, const QString& residentName, int callerCode)
{
    Edit1->setText(residentName);
    Edit2->clear();
    Memo1->clear();
    DateEdit1->setText(sys::dateText(sys::today()));
    HandOverNew(contractNo, callerCode);
    Edit2->setFocus();
}

void ThljlsForm::OpenForEdit(const db::Dataset& row, int callerCode)
{
    Edit1->setText(row.text(QStringLiteral("老人")));
    Edit2->setText(row.text(QStringLiteral("健康情况")));
    Memo1->setPlainText(row.text(QStringLiteral("护理及用药情况")));
    // Parsed and written again, so the edit receives the program's own date form however the field
    // stores it.
    DateEdit1->setText(sys::dateText(sys::parseDate(row.value(QStringLiteral("日期")))));
    HandOverRecord(row, callerCode, false);
    Edit2->setFocus();
}

// Stops at the first field that fails and passes it to Refuse with the message. Text made only of
// blanks counts as empty, which matches the trimming in Save.
bool ThljlsForm::CheckInput()
{
    if (Edit1->text().trimmed().isEmpty())
        return Refuse(Edit1, QStringLiteral("请选择护理老人！"));
    if (Edit2->text().trimmed().isEmpty())
        return Refuse(Edit2, QStringLiteral("请输入健康情况！"));
    if (Memo1->toPlainText().trimmed().isEmpty())
        return Refuse(Memo1, QStringLiteral("请输入护理及用药情况！"));
    // The list finds a record by its day only.
    if (!DateEdit1->isValid())
        return Refuse(DateEdit1, QStringLiteral("请输入正确的护理日期！"));
    return true;
}

void ThljlsForm::Save()
{
    // One list of values serves both statements. It has no entry for :bh, the key of the update,
    // so WriteRecord has to supply that for an edited record.
    WriteRecord(QStringLiteral("insert into [老人护理] ([合同号],[日期],[老人],[健康情况],[护理及用药情况]) "
                               "values(:hth,:rq,:lr,:jkqk,:hlyy)"),
                QStringLiteral("update [老人护理] set [合同号]=:hth,[日期]=:rq,[老人]=:lr,[健康情况]=:jkqk,"
                               "[护理及用药情况]=:hlyy where [编号]=:bh"),
                {{QStringLiteral("hth"), ContractNo},
                 {QStringLiteral("rq"), sys::dateText(DateEdit1->date())},
                 {QStringLiteral("lr"), Edit1->text().trimmed()},
                 {QStringLiteral("jkqk"), Edit2->text().trimmed()},
                 {QStringLiteral("hlyy"), Memo1->toPlainText().trimmed()}});
}

RecordListForm* ThljlsForm::ListWindow() const { return hljlForm; }
