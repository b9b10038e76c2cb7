#pragma once

#include "admin/maintenance_windows.h"
#include "platform/widgets/window_instance.h"

// "数据压缩": rewrites the database file without its free space and swaps it in.
class TsjysForm : public maintenance::NoteWindow {
    Q_OBJECT
public:
    explicit TsjysForm(QWidget* parent = nullptr);

signals:
    // The database file was rewritten, or its shared datasets closed by a failed compaction.
    void DatabaseReplaced();

public slots:
    void BitBtn1Click();

protected:
    void buildControls() override;
};

extern WindowInstance<TsjysForm> sjysForm;
