/*
 * Collects a statement's first column as texts in row order, replacing whatever statement and rows
 * ADODS_list held before.
 */
#include "residents/picklists.h"

#include "homedata/wexardm.h"

QStringList ReadPickListItems(const QString& sql)
{
    db::Dataset& list = wexarDMForm->ADODS_list;
    list.close();
    list.setSql(sql);
    list.open();
    QStringList items;
    for (bool more = list.first(); more; more = list.next())
        items.append(list.value(0).toString());
    list.close();
    return items;
}
