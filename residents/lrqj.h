#pragma once

#include "residents/recordlistform.h"

// "请假管理": the leaves that began in a date range, narrowed by the resident's
// name and the leave's state. Deleting an open leave takes the resident back.
class TlrqjForm : public RecordListForm {
    Q_OBJECT
public:
    explicit TlrqjForm(QWidget* parent = nullptr);

signals:
    // A leave of the resident was deleted: his state may have followed it.
    void leaveChanged(const QString& contractNo);

protected:
    void ShowEditor(bool adding) override;
    void DeleteCurrent() override;
    ListReport* Report() const override;
};

extern TlrqjForm* lrqjForm;
