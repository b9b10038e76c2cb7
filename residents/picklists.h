#pragma once

#include <QString>
#include <QStringList>

// The first column of every row of a pick-list statement, read through the data
// module's scratch dataset ADODS_list.
QStringList ReadPickListItems(const QString& sql);
