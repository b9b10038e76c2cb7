#pragma once

#include "admin/maintenance_windows.h"
#include "platform/widgets/window_instance.h"

// "数据清理": empties the record tables and frees every bed, keeping the facility,
// tariffs, dictionaries, operators, staff and goods.
class TsjqlForm : public maintenance::NoteWindow {
    Q_OBJECT
public:
    explicit TsjqlForm(QWidget* parent = nullptr);

signals:
    // The records were emptied.
    void DatabaseReplaced();

public slots:
    void BitBtn1Click();

protected:
    void buildControls() override;
};

extern WindowInstance<TsjqlForm> sjqlForm;
