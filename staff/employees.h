#pragma once

#include <QString>
#include <QVariant>

namespace ui {
class PickList;
}

// The lists the staff editors choose from.
namespace employees {

// The names of the employees in 在职 or 试用, in [编号] order, nothing chosen.
void FillCurrentEmployees(ui::PickList* list);
// The [内容] of a dictionary table ("部门", "奖惩类型") in [编号] order, nothing chosen.
void FillFromDictionary(ui::PickList* list, const QString& table);

// Trimmed "yyyy-mm-dd" of a date edit's text, or a Null value when it is empty.
QVariant DateOrNull(const QString& text);

} // namespace employees
