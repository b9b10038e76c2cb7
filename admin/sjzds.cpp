/*
 * Ties each dictionary index to a table name and a shared dataset, and edits one entry through
 * that dataset. The two open methods record the index and the mode, and the save looks the dataset
 * up again by index. When modifying, the save writes to the row the dataset stands on at that
 * time, so it must not be moved while the editor is open.
 */
#include "admin/sjzds.h"

#include "homedata/wexardm.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

WindowInstance<TsjzdsForm> sjzdsForm;

namespace {

// The member pointer names a dataset without needing the data module itself, so the table can be
// constant; wexarDMForm is first touched when DictionaryDataset is called.
struct Dictionary {
    const char* table;
    db::Dataset TwexarDMForm::*dataset;
};

// The position is the index callers use, so the order must not change alone: [现金记账项目] sits at 9
// and has to match kCashItemDictionary.
const Dictionary kDictionaries[kDictionaryCount] = {
    {"本人成分", &TwexarDMForm::ADODS_brcf}, {"部门", &TwexarDMForm::ADODS_bm},
    {"房间类型", &TwexarDMForm::ADODS_fjlx}, {"房间朝向", &TwexarDMForm::ADODS_fjcx},
    {"奖惩类型", &TwexarDMForm::ADODS_jclx}, {"媒介渠道", &TwexarDMForm::ADODS_mjqd},
    {"民族", &TwexarDMForm::ADODS_mz},       {"神智情况", &TwexarDMForm::ADODS_szqk},
    {"事故类别", &TwexarDMForm::ADODS_sglb}, {"现金记账项目", &TwexarDMForm::ADODS_xjjzxm},
    {"信仰", &TwexarDMForm::ADODS_xy},       {"学历", &TwexarDMForm::ADODS_xl},
    {"医疗保险", &TwexarDMForm::ADODS_ylbx}, {"与老人关系", &TwexarDMForm::ADODS_lrgx},
    {"政治面貌", &TwexarDMForm::ADODS_zzmm}, {"职务", &TwexarDMForm::ADODS_zw},
    {"主要疾病", &TwexarDMForm::ADODS_zyjb}, {"咨询方式", &TwexarDMForm::ADODS_zxfs},
    {"咨询意向", &TwexarDMForm::ADODS_zxyx}, {"自理情况", &TwexarDMForm::ADODS_zlqk},
};

bool validIndex(int index) { return index >= 0 && index < kDictionaryCount; }

} // namespace

QString DictionaryTable(int index) { return validIndex(index) ? QString::fromUtf8(kDictionaries[index].table) : QString(); }

// Index 19 gives the last dataset; 20 and -1 give nullptr, which callers have to test.
db::Dataset* DictionaryDataset(int index) { return validIndex(index) ? &(wexarDMForm->*kDictionaries[index].dataset) : nullptr; }

void PostDictionaryEntry(db::Dataset& dictionary, bool adding, const QString& text)
{
    if (adding)
        dictionary.append();
    else
        dictionary.edit();
    // append() and edit() stay outside, because cancel() is for an edit that has already begun.
    try {
        // Fields count from 0, so 1 is the second one.
        dictionary.setValue(1, text);
        dictionary.post();
    } catch (...) {
        // Drops the half-made row from the shared dataset, then passes the same exception on; in
        // the editor RunShowingErrors receives it.
        dictionary.cancel();
        throw;
    }
}

TsjzdsForm::TsjzdsForm(QWidget* parent) : SettingsEditor(QStringLiteral("sjzdsForm"), QStringLiteral("数据字典"), parent) {}

void TsjzdsForm::buildControls()
{
    SettingsEditor::buildControls();
    Label1 = new QLabel(QStringLiteral("数据字典"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    // Added straight to the form instead of through addRow, which keeps the label out of the tab
    // chain.
    form()->addRow(Label1);
    Edit1 = addField<QLineEdit>(QStringLiteral("内容："), QStringLiteral("Edit1"));
}

void TsjzdsForm::OpenForAdd(int index, const QString& caption)
{
    Label1->setText(caption);
    Edit1->clear();
    DictIndex = index;
    AddMode = true;
}

void TsjzdsForm::OpenForEdit(int index, const QString& caption, const db::Dataset& dictionary)
{
    Label1->setText(caption);
    Edit1->setText(dictionary.text(QStringLiteral("内容")));
    DictIndex = index;
    AddMode = false;
}

void TsjzdsForm::BitBtn1Click()
{
    if (!required(Edit1, QStringLiteral("项目名称不能为空！")))
        return;
    RunShowingErrors([this] {
        // The cash-book items have their own editor; nothing is written here for them.
        if (db::Dataset* dictionary = DictIndex == kCashItemDictionary ? nullptr : DictionaryDataset(DictIndex))
            PostDictionaryEntry(*dictionary, AddMode, Edit1->text().trimmed());
        // Also reached when the lookup gave no dataset; a DbError while posting skips it and keeps
        // the editor open.
        accept();
    });
}
