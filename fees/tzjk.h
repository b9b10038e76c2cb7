#pragma once

#include "fees/feelist.h"
#include "platform/widgets/window_instance.h"

// "退住结款": the residents whose discharge waits for its settlement; "结算"
// settles the chosen one up to the discharge date (settlement mode 4), after
// which he takes the final state of his discharge and leaves the list.
class TtzjkForm : public FeeListForm {
    Q_OBJECT
public:
    explicit TtzjkForm(QWidget* parent = nullptr);

public slots:
    void BitBtn1Click();

protected:
    void buildControls() override;
};

extern WindowInstance<TtzjkForm> tzjkForm;
