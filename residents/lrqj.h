#pragma once

#include "common/recordlistform.h"
#include "common/residenttab.h"
#include "platform/widgets/window_instance.h"

// "请假管理": the leaves that began in a date range, narrowed by the resident's
// name and the leave's state. Deleting an open leave takes the resident back.
class TlrqjForm : public RecordListForm {
    Q_OBJECT
public:
    explicit TlrqjForm(QWidget* parent = nullptr);

signals:
    // A leave of the resident was deleted: his state may have followed it, and
    // the resident page's leave tab no longer holds it.
    void LeaveChanged(const QString& contractNo);
    void ResidentTabChanged(ResidentTab tab, const QString& contractNo);

protected:
    void ShowEditor(bool adding) override;
    void DeleteCurrent() override;
    ListReport* Report() const override;
};

extern WindowInstance<TlrqjForm> lrqjForm;
