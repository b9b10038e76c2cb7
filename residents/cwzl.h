#pragma once

#include "platform/widgets/window_instance.h"
#include <QDialog>

class QPushButton;
class QTreeWidget;

namespace ui {
class DBGrid;
}

// "床位查询": the room map, read-only; a click on a bed tells who lies in it or
// who reserved it.
class TcwzlForm : public ui::Deferred<QDialog> {
    Q_OBJECT
public:
    explicit TcwzlForm(QWidget* parent = nullptr);

    // The menu command's opening: the map rebuilt and every room shown.
    void OpenMap();

    QTreeWidget* TreeView1 = nullptr;
    ui::DBGrid* DBGrid1 = nullptr;
    QPushButton* BitBtn1 = nullptr; // 关闭

public slots:
    void TreeView1Click();
    void DBGrid1CellClick(int row, int column);
    void BitBtn1Click();

protected:
    void buildControls() override;
    void done(int result) override;
};

extern WindowInstance<TcwzlForm> cwzlForm;
