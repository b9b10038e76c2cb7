#pragma once

#include "mainwin/residenttabs.h"

#include <QString>

class ListReport;

namespace records {
struct Permission;
}

// The start every add, modify, delete and print button of the resident page's
// record tabs shares.
namespace tabactions {

// False, after "请首先选择老人！", when no resident is selected.
bool ResidentChosen(const QString& contractNo);
// The permission, then a selected resident, and for modify and delete a row on
// the tab (none: a silent stop).
bool Allowed(const records::Permission& permission, const QString& contractNo, ResidentTab tab, bool needsRow);
bool HasRow(ResidentTab tab);
// The tab's rows as its grid shows them, under the resident's contract and name.
void PrintTab(ListReport& report, ResidentTab tab, const QString& contractNo, const QString& name);

} // namespace tabactions
