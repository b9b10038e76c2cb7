#pragma once

#include "common/recordlistform.h"
#include "platform/widgets/window_instance.h"

// "老人银行清单": the bank movements of every resident recorded within a range of
// days, narrowed by resident, type and operator; read only. Its print adds the
// range's totals per type over every resident.
class TlryhqdForm : public RecordListForm {
    Q_OBJECT
public:
    explicit TlryhqdForm(QWidget* parent = nullptr);

protected:
    ListReport* Report() const override;
    void FillReport(ListReport& report) override;
};

extern WindowInstance<TlryhqdForm> lryhqdForm;
