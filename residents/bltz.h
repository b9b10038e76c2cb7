#pragma once

#include "common/recordlistform.h"
#include "platform/widgets/window_instance.h"

// "办理退住": the discharges waiting for their settlement, in contract order.
// New discharges and corrections go through the discharge dialog; a record
// leaves the list only with the discharge settlement, so there is no delete.
class TbltzForm : public RecordListForm {
    Q_OBJECT
public:
    explicit TbltzForm(QWidget* parent = nullptr);

protected:
    void ShowEditor(bool adding) override;
    ListReport* Report() const override;
};

extern WindowInstance<TbltzForm> bltzForm;
