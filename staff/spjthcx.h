#pragma once

#include "common/recordlistform.h"
#include "platform/widgets/window_instance.h"

// "货品出入库统计": the stock-in and the stock-out documents of a date range on
// two tabs, searched by goods code or name, the tab on show printed.
class TspjthcxForm : public RecordListForm {
    Q_OBJECT
public:
    explicit TspjthcxForm(QWidget* parent = nullptr);

protected:
    ListReport* Report() const override;
    void FillReport(ListReport& report) override;
};

extern WindowInstance<TspjthcxForm> spjthcxForm;
