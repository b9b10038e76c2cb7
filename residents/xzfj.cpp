/*
 * Lets the operator choose a bed on a map of rooms and returns the choice to the caller.
 * OpenRoomPicker() loads the map, clears the last choice, shows the window modally and closes the
 * map again. Within the window a click on the tree filters the rooms, and a click on a bed cell
 * either picks the bed or tells who lies in it. A pick travels back through Picked, and nothing is
 * saved here.
 */
#include "residents/xzfj.h"

#include "admin/facility.h"
#include "common/roommap.h"
#include "homedata/session.h"
#include "homedata/wexardm.h"
#include "platform/db/error.h"
#include "platform/widgets/dbgrid.h"
#include "platform/widgets/interaction.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QSplitter>
#include <QTreeWidget>

WindowInstance<TxzfjForm> xzfjForm;

TxzfjForm::TxzfjForm(QWidget* parent) : Deferred(parent)
{
    setObjectName(QStringLiteral("xzfjForm"));
    setWindowTitle(QStringLiteral("选择房间"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    setFixedSize(760, 460);
}

void TxzfjForm::buildControls()
{
    QSplitter* splitter = CreateRoomMap(this, TreeView1, DBGrid1, 120);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter);

    connect(TreeView1, &QTreeWidget::itemClicked, this, &TxzfjForm::TreeView1Click);
    connect(DBGrid1, &ui::DBGrid::cellClicked, this, &TxzfjForm::DBGrid1CellClick);
}

void TxzfjForm::TreeView1Click() { FilterRoomMap(TreeView1); }

void TxzfjForm::DBGrid1CellClick(int row, int column)
{
    db::Dataset& rooms = wexarDMForm->ADODS_fjxx;
    // Clicks outside the bed columns, such as those on the room's own data, do nothing. There are
    // kBedSlots bed columns in a row, starting at kRoomMapBedColumn1.
    if (!rooms.isOpen() || rooms.isEmpty() || row < 0 || column < kRoomMapBedColumn1 || column >= kRoomMapBedColumn1 + kBedSlots)
        return;
    // Beds count from 1: a click two columns right of kRoomMapBedColumn1 gives bed 3, whose
    // occupant is read from 合同3. The state is read by the grid's column number, so grid and
    // dataset must keep their columns in the same order.
    const int bed = column - kRoomMapBedColumn1 + 1;
    const QString state = rooms.valueAt(row, column).toString();
    const QString occupant = rooms.valueAt(row, QStringLiteral("合同%1").arg(bed)).toString();
    if (state.isEmpty())
        return;
    const BedPick chosen{rooms.valueAt(row, QStringLiteral("楼宇")).toString(),
                         rooms.valueAt(row, QStringLiteral("房间")).toString(), QString::number(bed)};
    if (state == kBedFree) {
        pick(chosen);
        return;
    }
    try {
        if (state == kBedReserved) {
            // For a reserved bed the occupant field holds the number of the enquiry that reserved
            // it, not a contract. It goes along with the pick so that the opener can take that
            // reservation over when it saves.
            const qint64 enquiry = occupant.trimmed().toLongLong();
            if (!ui::ask(ReservationQuestion(wexarDMForm->mainADOC, enquiry)))
                return;
            BedPick takenOver = chosen;
            takenOver.takenOverReservation = enquiry;
            pick(takenOver);
            return;
        }
        // An occupied bed only tells who lies in it.
        if (occupant.isEmpty())
            return;
        const QString who = OccupantText(wexarDMForm->mainADOC, occupant);
        if (!who.isEmpty())
            ui::showWarning(who);
    } catch (const db::DbError& e) {
        ui::showError(e.message());
    }
}

void TxzfjForm::pick(const BedPick& bed)
{
    Picked = bed;
    accept();
}

std::optional<BedPick> OpenRoomPicker(int callerCode)
{
    try {
        // Loading comes before the window is shown, so a failed query ends in a message and an
        // empty result instead of a half-filled map.
        LoadRoomMap(xzfjForm->TreeView1, xzfjForm->DBGrid1, session::MaxBedsPerRoom());
    } catch (const db::DbError& e) {
        CloseRoomMap();
        ui::showError(e.message());
        return std::nullopt;
    }
    // Cleared before each showing; otherwise closing the window without a pick would return the
    // bed chosen the time before.
    xzfjForm->Picked.reset();
    xzfjForm->CallerCode = callerCode;
    ui::showModal(xzfjForm);
    // However the picker closed, the next map starts from every room.
    CloseRoomMap();
    return xzfjForm->Picked;
}
