#pragma once

#include "common/recordlistform.h"
#include "platform/widgets/window_instance.h"

// "员工请假": the staff leaves of a range of leave dates, narrowed by name.
class TygqjForm : public RecordListForm {
    Q_OBJECT
public:
    explicit TygqjForm(QWidget* parent = nullptr);

protected:
    void ShowEditor(bool adding) override;
    ListReport* Report() const override;
};

extern WindowInstance<TygqjForm> ygqjForm;
