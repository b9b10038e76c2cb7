#pragma once

#include "common/recordlisteditor.h"

class QGridLayout;
class QLineEdit;
class QPlainTextEdit;

namespace ui {
class DateEdit;
class PickList;
} // namespace ui

// What the staff leave and the reward editors share: the employee chosen from
// those in 在职 or 试用, a date, a reason and a memo, with the operator and the
// day recorded at insert only.
class StaffRecordEditor : public RecordEditor {
    Q_OBJECT
public:
    ui::PickList* ComboBox1 = nullptr; // 员工姓名
    ui::DateEdit* DateEdit1 = nullptr;
    QLineEdit* Edit1 = nullptr;      // the reason
    QPlainTextEdit* Memo1 = nullptr; // 说明, keeps its Enter

protected:
    StaffRecordEditor(const QString& name, const QString& caption, QSize size, QWidget* parent);

    // The shared fields; a kind creates its own after them and lays all out.
    void buildControls() override;
    // The fields in their rows, the kind's own between the date and the reason.
    void layOut(const QString& dateCaption, const QString& reasonCaption, const QList<std::pair<QString, QWidget*>>& own);
    // A new record: the current employees, none chosen, today, reason and memo empty.
    void openNew();
    // A stored record: its employee kept even when no longer current, its texts.
    void openStored(const db::Dataset& row, const QString& dateColumn, const QString& reasonColumn);

    bool employeeChosen(const QString& refusal);
    bool dateGiven(const QString& refusal);
    bool reasonGiven(const QString& refusal);
    // The values every insert and update binds (:ygxm, :sm), plus :czy/:czrq for an insert.
    db::Params commonValues() const;
};
