#pragma once

#include "admin/settings_editor.h"
#include "platform/widgets/window_instance.h"

class QLabel;
class QLineEdit;
namespace db {
class Dataset;
}

// The twenty data dictionaries in the order of the settings window's tree.
inline constexpr int kDictionaryCount = 20;
// [现金记账项目], whose entries carry a kind and have their own editor.
inline constexpr int kCashItemDictionary = 9;
// The table name of a dictionary ("本人成分"), also its node's caption; empty outside 0..19.
QString DictionaryTable(int index);
// The data-module dataset over the whole table; nullptr outside 0..19.
db::Dataset* DictionaryDataset(int index);

// "数据字典": adds or changes one entry of the dictionary DictIndex.
class TsjzdsForm : public SettingsEditor {
    Q_OBJECT
public:
    explicit TsjzdsForm(QWidget* parent = nullptr);

    int DictIndex = 0;

    QLabel* Label1 = nullptr;   // the dictionary's name
    QLineEdit* Edit1 = nullptr; // 内容

    // A new entry of the dictionary `index`, captioned with its name.
    void OpenForAdd(int index, const QString& caption);
    // The entry the dictionary's dataset stands on.
    void OpenForEdit(int index, const QString& caption, const db::Dataset& dictionary);

public slots:
    void BitBtn1Click() override;

protected:
    void buildControls() override;
};

extern WindowInstance<TsjzdsForm> sjzdsForm;

// Appends a new entry (adding) or changes the current one of an open dictionary
// dataset: [内容], its second field, becomes `text`. A failure leaves the row as it was.
void PostDictionaryEntry(db::Dataset& dictionary, bool adding, const QString& text);
