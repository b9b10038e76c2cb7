#pragma once

#include "common/recordlistform.h"
#include "platform/widgets/window_instance.h"

// "特殊服务": the special services rendered in a date range, by resident and
// state; a settled service can be viewed but neither changed nor deleted.
class TtsfwForm : public RecordListForm {
    Q_OBJECT
public:
    explicit TtsfwForm(QWidget* parent = nullptr);

protected:
    void ShowEditor(bool adding) override;
    ListReport* Report() const override;
};

extern WindowInstance<TtsfwForm> tsfwForm;
