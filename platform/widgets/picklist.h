#pragma once

#include <QComboBox>
#include <QStringList>

namespace db {
class Dataset;
}

namespace ui {

// A drop-down list that allows only its items. Filters fill it with an "all"
// item first; editors position it on a stored text by exact match. fill() emits
// no change signals; the operator's own choice is reported by activated().
class PickList : public QComboBox {
    Q_OBJECT
public:
    explicit PickList(QWidget* parent = nullptr);

    // Replaces the items: `allItem` first when it is not empty, then `items`.
    // The first item is selected (none when the list is empty).
    void fill(const QString& allItem, const QStringList& items);
    // The same with the values of one field of every row of an open dataset, in its order.
    void fillFromDataset(const QString& allItem, const db::Dataset& dataset, const QString& field);

    bool hasAllItem() const { return !allItem_.isEmpty(); }
    // The "all" item is selected (a filter that does not apply).
    bool isAllSelected() const { return hasAllItem() && currentIndex() == 0; }

    // Selects the item equal to `text` (exact, case-sensitive). When there is
    // none, nothing is selected (index -1) and the result is false.
    bool selectText(const QString& text);
    // For editors: selects the stored text like selectText(), but a stored value
    // missing from the list is added as an extra last item and selected, so that
    // saving the record keeps it. False when it had to be added. An empty text
    // selects nothing. The extra item goes with the next fill or positioning.
    bool setStoredText(const QString& text);

    // The selected item's text, empty when nothing is selected.
    QString text() const { return currentIndex() < 0 ? QString() : currentText(); }

private:
    void dropExtraItem();

    QString allItem_;
    bool hasExtraItem_ = false;
};

} // namespace ui
