/*
 * Shows the rooms as a tree beside a grid and answers a click on a bed cell with a message about
 * that bed. OpenMap loads both views, a click in the tree filters the map, and done() closes it
 * again. A bed click reads its room from the data module's ADODS_fjxx, not from the grid's cells,
 * so the rows of the grid and of that dataset must stay in step.
 */
#include "residents/cwzl.h"

#include "admin/facility.h"
#include "common/roommap.h"
#include "homedata/session.h"
#include "homedata/wexardm.h"
#include "platform/db/error.h"
#include "platform/system/clock.h"
#include "platform/widgets/dbgrid.h"
#include "platform/widgets/interaction.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

WindowInstance<TcwzlForm> cwzlForm;

TcwzlForm::TcwzlForm(QWidget* parent) : Deferred(parent)
{
    setObjectName(QStringLiteral("cwzlForm"));
    setWindowTitle(QStringLiteral("床位查询"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint
                   | Qt::WindowCloseButtonHint);
    resize(820, 520);
}

void TcwzlForm::buildControls()
{
    QSplitter* splitter = CreateRoomMap(this, TreeView1, DBGrid1, 130);

    BitBtn1 = new QPushButton(QStringLiteral("关闭"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(BitBtn1);
    bottom->addSpacing(16);
    auto* rows = new QVBoxLayout(this);
    rows->setContentsMargins(0, 0, 0, 8);
    rows->addWidget(splitter, 1);
    rows->addLayout(bottom);

    connect(TreeView1, &QTreeWidget::itemClicked, this, &TcwzlForm::TreeView1Click);
    connect(DBGrid1, &ui::DBGrid::cellClicked, this, &TcwzlForm::DBGrid1CellClick);
    connect(BitBtn1, &QPushButton::clicked, this, &TcwzlForm::BitBtn1Click);
}

void TcwzlForm::OpenMap() { LoadRoomMap(TreeView1, DBGrid1, session::MaxBedsPerRoom()); }

void TcwzlForm::TreeView1Click() { FilterRoomMap(TreeView1); }

// The column serves as grid column and as dataset column alike, so the two must keep the same
// order. The third bed column, kRoomMapBedColumn1 + 2, gives bed 3 and the contract field "合同3".
void TcwzlForm::DBGrid1CellClick(int row, int column)
{
    db::Dataset& rooms = wexarDMForm->ADODS_fjxx;
    // Clicks outside the kBedSlots bed columns end here, as do clicks while the map is closed or
    // empty.
    if (!rooms.isOpen() || rooms.isEmpty() || row < 0 || column < kRoomMapBedColumn1 || column >= kRoomMapBedColumn1 + kBedSlots)
        return;
    const int bed = column - kRoomMapBedColumn1 + 1;
    try {
        const QString text = BedLookupText(wexarDMForm->mainADOC, rooms.valueAt(row, QStringLiteral("房间")).toString(), bed,
                                           rooms.valueAt(row, column).toString(),
                                           rooms.valueAt(row, QStringLiteral("合同%1").arg(bed)).toString(), sys::today());
        // An empty text means there is nothing to tell, so no box appears.
        if (!text.isEmpty())
            ui::showWarning(text);
    } catch (const db::DbError& e) {
        ui::showError(e.message());
    }
}

void TcwzlForm::BitBtn1Click() { reject(); }

// QDialog's accept() and reject() both end in done(), so closing the map here covers the button
// and the window's own close alike.
void TcwzlForm::done(int result)
{
    CloseRoomMap();
    QDialog::done(result);
}
