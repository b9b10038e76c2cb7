#pragma once

#include "common/recordlistform.h"
#include "platform/widgets/window_instance.h"

// "现金记账": the cash-book rows of every type for a range of days, narrowed by
// resident, type and receiver. Only manual entries ("现金记账") are modified or
// deleted here; the rows of settlements and of the bank are only read.
class TxjjzForm : public RecordListForm {
    Q_OBJECT
public:
    explicit TxjjzForm(QWidget* parent = nullptr);

protected:
    void ShowEditor(bool adding) override;
    // "修改" and "删除" only on a manual entry.
    void ApplyRowRule() override;
    QString DeleteRefusal() const override;
    ListReport* Report() const override;

private:
    bool onManualEntry() const;
};

extern WindowInstance<TxjjzForm> xjjzForm;
