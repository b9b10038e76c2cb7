#pragma once

#include "common/recordlistform.h"
#include "platform/widgets/window_instance.h"

class QLabel;

// "老人资料": every resident record, narrowed by fourteen conditions, printed,
// and — opened for management — added, modified, voided and deleted.
class TlrzlForm : public RecordListForm {
    Q_OBJECT
public:
    explicit TlrzlForm(QWidget* parent = nullptr);

    // The legend above the grid.
    QLabel* Label1 = nullptr;

public slots:
    void SpeedButton6Click(); // 作废
    void SpeedButton7Click(); // 删除

signals:
    // A resident voided or deleted here: a page showing him must let him go.
    void ResidentRemoved(const QString& contractNo);

protected:
    void buildControls() override;
    void ShowEditor(bool adding) override;
    ListReport* Report() const override;

private:
    bool permittedTo(const QString& function, const QString& refusal) const;
};

extern WindowInstance<TlrzlForm> lrzlForm;
