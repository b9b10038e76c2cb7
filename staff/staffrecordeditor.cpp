/*
 * Carries the part that staff record editors have in common: creating, arranging, filling and
 * checking the shared fields and collecting their values. A derived editor runs buildControls,
 * creates its own fields and then calls layOut once. After that, openNew or openStored fills the
 * form before the checks and commonValues read it.
 */
#include "staff/staffrecordeditor.h"

#include "platform/widgets/dialog_parts.h"

#include "homedata/session.h"
#include "platform/db/dataset.h"
#include "platform/system/clock.h"
#include "platform/widgets/dateedit.h"
#include "platform/widgets/picklist.h"
#include "staff/employees.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

StaffRecordEditor::StaffRecordEditor(const QString& name, const QString& caption, QSize size, QWidget* parent)
    : RecordEditor(parent)
{
    ui::setUpRecordWindow(this, name, caption, size);
}

void StaffRecordEditor::buildControls()
{
    RecordEditor::buildControls();
    ComboBox1 = new ui::PickList(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    DateEdit1 = new ui::DateEdit(this);
    DateEdit1->setObjectName(QStringLiteral("DateEdit1"));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    // A plain text edit would take Tab as a character; this lets Tab move on to the next field.
    Memo1->setTabChangesFocus(true);
}

void StaffRecordEditor::layOut(const QString& dateCaption, const QString& reasonCaption,
                               const QList<std::pair<QString, QWidget*>>& own)
{
    QList<std::pair<QString, QWidget*>> rows{{QStringLiteral("员工姓名："), ComboBox1}, {dateCaption, DateEdit1}};
    // With two fields of its own, a kind gets employee and date in rows 0 and 1, its own in 2 and
    // 3, the reason in 4 and the memo in 5.
    rows += own;
    rows.append({reasonCaption, Edit1});
    rows.append({QStringLiteral("说明："), Memo1});
    auto* fields = new QGridLayout;
    for (int i = 0; i < rows.size(); ++i) {
        auto* label = new QLabel(rows[i].first, this);
        // The memo is taller than one line, so its caption is held at the top instead of being
        // centred beside it.
        fields->addWidget(label, i, 0, rows[i].second == Memo1 ? Qt::AlignTop : Qt::Alignment());
        fields->addWidget(rows[i].second, i, 1);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(ButtonRow());
}

void StaffRecordEditor::openNew()
{
    HandOverNew(QString(), FromList);
    employees::FillCurrentEmployees(ComboBox1);
    DateEdit1->setText(sys::dateText(sys::today()));
    Edit1->clear();
    Memo1->clear();
}

void StaffRecordEditor::openStored(const db::Dataset& row, const QString& dateColumn, const QString& reasonColumn)
{
    HandOverRow(row, FromList, false);
    // The list is filled first and the stored name set on it afterwards, because an employee who
    // has left is not among the current ones and would otherwise be missing.
    employees::FillCurrentEmployees(ComboBox1);
    ComboBox1->setStoredText(row.text(QStringLiteral("员工姓名")));
    DateEdit1->setDate(sys::parseDate(row.value(dateColumn)));
    Edit1->setText(row.text(reasonColumn));
    Memo1->setPlainText(row.text(QStringLiteral("说明")));
}

bool StaffRecordEditor::employeeChosen(const QString& refusal)
{
    // The right side runs only when the name is blank, so the message appears only then and the
    // result of Refuse becomes the result of the check.
    return !ComboBox1->text().trimmed().isEmpty() || Refuse(ComboBox1, refusal);
}

bool StaffRecordEditor::dateGiven(const QString& refusal)
{
    return DateEdit1->isValid() || Refuse(DateEdit1, refusal, ui::Icon::Error);
}

bool StaffRecordEditor::reasonGiven(const QString& refusal)
{
    return !Edit1->text().trimmed().isEmpty() || Refuse(Edit1, refusal);
}

db::Params StaffRecordEditor::commonValues() const
{
    db::Params values{{QStringLiteral("ygxm"), ComboBox1->text().trimmed()},
                      {QStringLiteral("sm"), Memo1->toPlainText().trimmed()}};
    // These two tell who entered the record and when, so an edit leaves them out and the stored
    // values stay as they are.
    if (AddMode) {
        values.insert(QStringLiteral("czy"), session::CurrentOperator());
        values.insert(QStringLiteral("czrq"), sys::dateText(sys::today()));
    }
    return values;
}
