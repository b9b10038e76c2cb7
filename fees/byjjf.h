#pragma once

#include "fees/feelist.h"
#include "platform/widgets/window_instance.h"

// "入住初始费用": the residents on trial stay; "缴费" takes the initial fee of
// the chosen one on its own (settlement mode 1), once.
class TbyjjfForm : public FeeListForm {
    Q_OBJECT
public:
    explicit TbyjjfForm(QWidget* parent = nullptr);

public slots:
    void BitBtn1Click();

protected:
    void buildControls() override;
    QString SettlementRefusal() const override;
};

extern WindowInstance<TbyjjfForm> byjjfForm;
