#pragma once

#include "common/recordlistform.h"
#include "platform/widgets/window_instance.h"

// "员工管理": every employee, narrowed by the conditions of "查询条件", with the
// employee editor behind 增加 and 修改, and printed.
class TygglForm : public RecordListForm {
    Q_OBJECT
public:
    explicit TygglForm(QWidget* parent = nullptr);

protected:
    void ShowEditor(bool adding) override;
    ListReport* Report() const override;
};

extern WindowInstance<TygglForm> ygglForm;
