#pragma once

#include "common/recordlistform.h"
#include "platform/widgets/window_instance.h"

// "员工奖惩": the rewards and penalties of a range of dates, narrowed by name and
// by kind, the kind list acting at once.
class TygjcForm : public RecordListForm {
    Q_OBJECT
public:
    explicit TygjcForm(QWidget* parent = nullptr);

protected:
    void ShowEditor(bool adding) override;
    ListReport* Report() const override;
};

extern WindowInstance<TygjcForm> ygjcForm;
