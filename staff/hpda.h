#pragma once

#include "common/recordlistform.h"
#include "platform/widgets/window_instance.h"

// "货品档案": the goods of the store, searched as the operator types, added,
// modified, deleted with their documents, and printed.
class ThpdaForm : public RecordListForm {
    Q_OBJECT
public:
    explicit ThpdaForm(QWidget* parent = nullptr);

protected:
    void ShowEditor(bool adding) override;
    ListReport* Report() const override;
};

extern WindowInstance<ThpdaForm> hpdaForm;
