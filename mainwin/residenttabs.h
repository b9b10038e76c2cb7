#pragma once

#include "common/residenttab.h"
#include "platform/widgets/dataset_model.h"

#include <QList>
#include <QStringList>
#include <array>

namespace db {
class Dataset;
}

// Every record tab, in that order.
inline constexpr std::array<ResidentTab, 9> kRecordTabs{
    ResidentTab::SpecialServices, ResidentTab::Leave,    ResidentTab::Nursing,   ResidentTab::Incidents, ResidentTab::CashBook,
    ResidentTab::InitialFees,     ResidentTab::Payments, ResidentTab::Relatives, ResidentTab::Bank,
};

// A tool button on a tab: its number (SpeedButton<n>) and caption.
struct TabButton {
    int number;
    const char* caption;
};

// What a record tab shows and carries.
struct ResidentTabLayout {
    const char* caption;           // "特殊服务"
    const char* grid;              // "DBGrid3"
    QList<TabButton> buttons;      // in their order on the tab
    QList<ui::GridColumn> columns; // by position in the table's column order
    QStringList yesNoFields;       // drawn as check boxes
};

const ResidentTabLayout& residentTabLayout(ResidentTab tab);
// The data module's query behind the tab, its parameter :hth the contract number.
db::Dataset& residentTabQuery(ResidentTab tab);

// Matches no contract: a detail query opened with it shows its columns and no rows.
inline const QString kNoResident = QStringLiteral("XXXYYYZZZ");

// The search panel's resident list, every column of [老人信息] by position.
QList<ui::GridColumn> residentSearchColumns();
// The fees-due grid over [临时缴费明细1].
QList<ui::GridColumn> pendingFeeColumns();
