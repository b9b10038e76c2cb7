#pragma once

#include "common/recordlistform.h"
#include "platform/widgets/window_instance.h"

#include <QString>

namespace db {
class Connection;
}

// The period's total of the ledger lines in one state ("交款", "挂账", "免除"),
// whatever the list's conditions show; "0.00" over no lines.
QString LedgerStateTotal(db::Dataset& query, const QString& from, const QString& to, const QString& state);

// "缴费明细查询": the residents' ledger lines of a date range, narrowed by
// resident, fee kind, state and operator, lines on account or waived marked.
// It only reads.
class TjfmxcxForm : public RecordListForm {
    Q_OBJECT
public:
    explicit TjfmxcxForm(QWidget* parent = nullptr);

protected:
    void buildControls() override;
    ListReport* Report() const override;
    void FillReport(ListReport& report) override;
};

extern WindowInstance<TjfmxcxForm> jfmxcxForm;
