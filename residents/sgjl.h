#pragma once

#include "common/recordlistform.h"
#include "platform/widgets/window_instance.h"

// "事故记录": the incidents of a date range (whole days), by resident, person
// responsible and kind.
class TsgjlForm : public RecordListForm {
    Q_OBJECT
public:
    explicit TsgjlForm(QWidget* parent = nullptr);

protected:
    void ShowEditor(bool adding) override;
    ListReport* Report() const override;
};

extern WindowInstance<TsgjlForm> sgjlForm;
