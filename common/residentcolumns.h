#pragma once

#include "common/recordlist.h"

#include <QList>

namespace ui {
class DBGrid;
}

// The layout of every grid that lists whole [老人信息] rows: the first 24 columns
// with their widths, titles centred, the four amounts with two decimals, the
// other 25 hidden (still readable by name).
// The grid keeps it across reopenings of its dataset.
void SetResidentListColumns(ui::DBGrid* grid);

// The text of the first three columns ([合同号], [状态], [姓名]) of unselected
// cells drawn green in every row, as the picker and the fee lists show residents.
void DrawFirstColumnsGreen(ui::DBGrid* grid);

// The conditions of the resident lists' group "查询条件", in the order they join
// and in their cells: the state list given, 性别, 级别, 成分 (captioned
// `backgroundCaption`), 护理员, 姓名, 亲属, 合同号, 房间号, 户籍 (twice as
// wide) and the admission and discharge ranges.
QList<records::FilterField> ResidentConditions(const records::FilterField& states, const QString& backgroundCaption);
