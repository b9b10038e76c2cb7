#pragma once

#include "platform/widgets/window_instance.h"
#include <QDialog>
#include <QString>
#include <optional>

class QTreeWidget;

namespace ui {
class DBGrid;
}

// The bed a pick in the room picker chose.
struct BedPick {
    QString building;
    QString room;
    QString bed;                     // "1" to "8"
    qint64 takenOverReservation = 0; // the enquiry whose reserved bed the operator takes over
};

// "选择房间": the room map; a click on a free bed (or a reserved one, after the
// question) picks it and closes the picker. It changes no table: the opener saves.
class TxzfjForm : public ui::Deferred<QDialog> {
    Q_OBJECT
public:
    explicit TxzfjForm(QWidget* parent = nullptr);

    // 1: the resident record dialog, 2: the enquiry editor.
    int CallerCode = 0;
    // The bed picked at the last showing; empty when the picker closed without one.
    std::optional<BedPick> Picked;

    QTreeWidget* TreeView1 = nullptr;
    ui::DBGrid* DBGrid1 = nullptr;

public slots:
    void TreeView1Click();
    void DBGrid1CellClick(int row, int column);

protected:
    void buildControls() override;

private:
    void pick(const BedPick& bed);
};

extern WindowInstance<TxzfjForm> xzfjForm;

// Fills the picker's map, shows it modally and returns the bed picked, if any.
std::optional<BedPick> OpenRoomPicker(int callerCode);
