#pragma once

#include "common/recordlistform.h"
#include "platform/widgets/window_instance.h"

// "护理记录": the nursing records of a date range, by resident.
class ThljlForm : public RecordListForm {
    Q_OBJECT
public:
    explicit ThljlForm(QWidget* parent = nullptr);

protected:
    void ShowEditor(bool adding) override;
    ListReport* Report() const override;
};

extern WindowInstance<ThljlForm> hljlForm;
