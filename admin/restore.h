#pragma once

#include "admin/maintenance_windows.h"
#include "platform/widgets/window_instance.h"

// "数据恢复": puts a backup file in place of the database file and reconnects.
// Edit1 holds the backup file.
class TrestoreForm : public maintenance::PathWindow {
    Q_OBJECT
public:
    explicit TrestoreForm(QWidget* parent = nullptr);

signals:
    // The database file was replaced, or its shared datasets closed by a failed restore.
    void DatabaseReplaced();

public slots:
    void BitBtn1Click();
    void BitBtn2Click();

protected:
    void buildControls() override;
};

extern WindowInstance<TrestoreForm> restoreForm;
