#pragma once

namespace ui {
class DBGrid;
}

// The layout of every grid that lists whole [老人信息] rows: the first 24 columns
// with their widths, titles centred, the other 25 hidden (still readable by name).
// The grid keeps it across reopenings of its dataset.
void SetResidentListColumns(ui::DBGrid* grid);
