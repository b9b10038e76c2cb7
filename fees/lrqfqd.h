#pragma once

#include "common/recordlistform.h"
#include "platform/widgets/window_instance.h"

class QLineEdit;

// "老人欠费清单": what every resident in residence or on leave owes today, one row
// per charge, searched as the operator types and printed. It only reads.
class TlrqfqdForm : public RecordListForm {
    Q_OBJECT
public:
    explicit TlrqfqdForm(QWidget* parent = nullptr);

    // The menu command's preparation: the list rebuilt under the wait window and
    // the hourglass, for the refund threshold of [系统参数]; the search emptied.
    void RebuildFromMenu();

    QLineEdit* Edit1 = nullptr; // the quick search beside the tool bar

protected:
    void buildControls() override;
    ListReport* Report() const override;
};

extern WindowInstance<TlrqfqdForm> lrqfqdForm;
