/*
 * Fills the pick lists of the staff editors and turns date text into a database value. Both list
 * functions put their SQL into the shared dataset ADODS_list, and fillFrom opens it, copies the
 * first field and closes it again.
 */
#include "staff/employees.h"

#include "homedata/wexardm.h"
#include "platform/widgets/picklist.h"

namespace employees {
namespace {

void fillFrom(ui::PickList* list, db::Dataset& items)
{
    items.open();
    list->fillFromDataset(QString(), items, items.fieldName(0));
    items.close();
    list->setCurrentIndex(-1);
}

} // namespace

void FillCurrentEmployees(ui::PickList* list)
{
    db::Dataset& items = wexarDMForm->ADODS_list;
    items.setSql(QStringLiteral("select [姓名] from [员工信息] where [状态]=:zt1 or [状态]=:zt2 order by [编号]"));
    items.setParam(QStringLiteral("zt1"), QStringLiteral("在职"));
    items.setParam(QStringLiteral("zt2"), QStringLiteral("试用"));
    fillFrom(list, items);
}

void FillFromDictionary(ui::PickList* list, const QString& table)
{
    db::Dataset& items = wexarDMForm->ADODS_list;
    // The table name is one of the program's own dictionaries, never typed text.
    items.setSql(DictionarySql(table));
    fillFrom(list, items);
}

// Text of blanks alone gives an invalid QVariant; other text is passed on trimmed, without a check
// that it is a date.
QVariant DateOrNull(const QString& text)
{
    const QString date = text.trimmed();
    return date.isEmpty() ? QVariant() : QVariant(date);
}

} // namespace employees
