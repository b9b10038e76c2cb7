/*
 * Fills a drop-down list and positions it by text, with at most one extra item at the end for a
 * stored value the list lacks. Both ways of positioning first drop that item, so extras do not
 * pile up.
 */
#include "platform/widgets/picklist.h"

#include "platform/db/dataset.h"

namespace ui {

PickList::PickList(QWidget* parent) : QComboBox(parent)
{
    setEditable(false);
    setInsertPolicy(QComboBox::NoInsert);
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
}

void PickList::fill(const QString& allItem, const QStringList& items)
{
    // Clearing and adding items moves the current index; listeners hear none of it.
    const QSignalBlocker quiet(this);
    clear();
    hasExtraItem_ = false;
    allItem_ = allItem;
    if (!allItem.isEmpty())
        addItem(allItem);
    addItems(items);
    setCurrentIndex(count() > 0 ? 0 : -1);
}

void PickList::fillFromDataset(const QString& allItem, const db::Dataset& dataset, const QString& field)
{
    QStringList items;
    // An unknown field or a closed dataset gives no values, leaving just the "all" item if there
    // is one.
    const int column = dataset.fieldIndex(field);
    if (dataset.isOpen() && column >= 0) {
        for (int row = 0; row < dataset.recordCount(); ++row)
            items.append(dataset.valueAt(row, column).toString());
    }
    fill(allItem, items);
}

void PickList::dropExtraItem()
{
    if (!hasExtraItem_)
        return;
    hasExtraItem_ = false;
    removeItem(count() - 1);
}

bool PickList::selectText(const QString& text)
{
    dropExtraItem();
    const int index = findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    setCurrentIndex(index);
    return index >= 0;
}

bool PickList::setStoredText(const QString& text)
{
    if (selectText(text))
        return true;
    if (!text.isEmpty()) {
        addItem(text);
        hasExtraItem_ = true;
        setCurrentIndex(count() - 1);
    }
    return false;
}

} // namespace ui
