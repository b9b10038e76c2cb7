#pragma once

#include "fees/feelist.h"
#include "platform/widgets/window_instance.h"

// "入住缴费": the residents on trial stay; "缴费" takes the admission payment
// of the chosen one (settlement mode 2), after which he lives in the home and
// leaves the list.
class TrzjfForm : public FeeListForm {
    Q_OBJECT
public:
    explicit TrzjfForm(QWidget* parent = nullptr);

public slots:
    void BitBtn1Click();

protected:
    void buildControls() override;
};

extern WindowInstance<TrzjfForm> rzjfForm;
