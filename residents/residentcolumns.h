#pragma once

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
