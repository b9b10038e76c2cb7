#pragma once

#include "platform/widgets/deferred_window.h"
#include "platform/widgets/window_instance.h"
#include <QDialog>

namespace ui {
class DBGrid;
}

// "查看老人银行明细": a resident's bank rows, newest first, read only.
class TlryhmxForm : public ui::Deferred<QDialog> {
    Q_OBJECT
public:
    explicit TlryhmxForm(QWidget* parent = nullptr);

    ui::DBGrid* DBGrid1 = nullptr;

    // Opens ADOQ_lryhmx for the contract; a database failure is shown and gives false.
    bool OpenFor(const QString& contractNo);

protected:
    void buildControls() override;
    // Closing the viewer closes its query.
    void done(int result) override;
};

extern WindowInstance<TlryhmxForm> lryhmxForm;
