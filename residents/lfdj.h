#pragma once

#include "common/recordlistform.h"
#include "platform/widgets/window_instance.h"

// "来访登记": the visits of a date range, by resident visited and visitor; "来访"
// records an arrival, "修改" the departure. No permission checks of its own.
class TlfdjForm : public RecordListForm {
    Q_OBJECT
public:
    explicit TlfdjForm(QWidget* parent = nullptr);

protected:
    void ShowEditor(bool adding) override;
    ListReport* Report() const override;
};

extern WindowInstance<TlfdjForm> lfdjForm;
