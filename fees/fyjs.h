#pragma once

#include "fees/feelist.h"
#include "platform/widgets/window_instance.h"

// "费用结算及续费": the residents in the home or on leave, narrowed by the
// conditions of "查询条件" (opening shows those in the home); "月结" settles the
// chosen one's fees up to the current month (settlement mode 3), and the list
// keeps its conditions after the payment.
class TfyjsForm : public FeeListForm {
    Q_OBJECT
public:
    explicit TfyjsForm(QWidget* parent = nullptr);

public slots:
    void BitBtn3Click();

protected:
    void buildControls() override;
};

extern WindowInstance<TfyjsForm> fyjsForm;
