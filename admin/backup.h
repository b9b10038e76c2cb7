#pragma once

#include "admin/maintenance_windows.h"
#include "platform/widgets/window_instance.h"

// "数据备份": copies the database file to wex.pvb in a folder the operator chooses.
// Edit1 holds the target folder.
class TbackupForm : public maintenance::PathWindow {
    Q_OBJECT
public:
    explicit TbackupForm(QWidget* parent = nullptr);

public slots:
    void BitBtn1Click();
    void BitBtn2Click();

protected:
    void buildControls() override;
};

extern WindowInstance<TbackupForm> backupForm;
