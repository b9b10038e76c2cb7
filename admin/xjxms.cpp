/*
 * Keeps a cash-book item as one dictionary string and edits it as two fields. OpenForEdit splits
 * the current row's string into kind and name, and BitBtn1Click joins them again and posts the
 * result. AddMode, set by whichever Open method ran last, tells the post whether to add or change.
 */
#include "admin/xjxms.h"

#include "admin/sjzds.h"
#include "platform/db/dataset.h"
#include "platform/widgets/picklist.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

WindowInstance<TxjxmsForm> xjxmsForm;

QString CashItemEntry(const QString& kind, const QString& name) { return kind + QLatin1Char('-') + name.trimmed(); }

QString CashItemKind(const QString& entry) { return entry.left(2); }

// Position 3 skips the two-character kind and the dash: "收入-A-1" gives "A-1", so a name may
// contain dashes itself.
QString CashItemName(const QString& entry) { return entry.mid(3); }

TxjxmsForm::TxjxmsForm(QWidget* parent) : SettingsEditor(QStringLiteral("xjxmsForm"), QStringLiteral("数据字典"), parent) {}

void TxjxmsForm::buildControls()
{
    SettingsEditor::buildControls();
    Label1 = new QLabel(QStringLiteral("现金记账项目"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    form()->addRow(Label1);
    ComboBox1 = addField<ui::PickList>(QStringLiteral("类别："), QStringLiteral("ComboBox1"));
    ComboBox1->fill(QString(), {QStringLiteral("收入"), QStringLiteral("支出")});
    Edit1 = addField<QLineEdit>(QStringLiteral("内容："), QStringLiteral("Edit1"));
}

void TxjxmsForm::OpenForAdd()
{
    ComboBox1->setCurrentIndex(0);
    Edit1->clear();
    AddMode = true;
}

void TxjxmsForm::OpenForEdit(const db::Dataset& dictionary)
{
    const QString entry = dictionary.text(QStringLiteral("内容"));
    ComboBox1->selectText(CashItemKind(entry));
    Edit1->setText(CashItemName(entry));
    AddMode = false;
}

void TxjxmsForm::BitBtn1Click()
{
    if (!required(Edit1, QStringLiteral("项目名称不能为空！")))
        return;
    const QString kind = ComboBox1->text();
    RunShowingErrors([&] {
        // An exception from the post skips accept(), so the window stays open with the input still
        // in it.
        PostDictionaryEntry(*DictionaryDataset(kCashItemDictionary), AddMode, CashItemEntry(kind, Edit1->text()));
        accept();
    });
}
