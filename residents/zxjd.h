#pragma once

#include "common/recordlistform.h"
#include "platform/widgets/window_instance.h"

struct ResidentSaved;

// "咨询接待": every enquiry, narrowed by the conditions of "查询条件" on the open
// list; "接待" and "修改" open the enquiry editor, "删除" frees a bed still
// reserved, "咨询转入住" admits the enquiry through the resident record dialog.
// The old person, intention, room and bed of an enquiry holding a reservation
// are drawn in teal.
class TzxjdForm : public RecordListForm {
    Q_OBJECT
public:
    explicit TzxjdForm(QWidget* parent = nullptr);

    static inline const QColor kReservedText{0, 128, 128};

public slots:
    void BitBtn1Click(); // 咨询转入住
    // The conversion's save has reopened the list on the converted row.
    void ResidentRecordSaved(const ResidentSaved& saved);

protected:
    void buildControls() override;
    void ShowEditor(bool adding) override;
    void DeleteCurrent() override;
    ListReport* Report() const override;
    // "咨询转入住" only on an enquiry not yet admitted.
    void ApplyRowRule() override;
};

extern WindowInstance<TzxjdForm> zxjdForm;
