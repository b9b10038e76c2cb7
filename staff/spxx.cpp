/*
 * Fills a form with blank fields or with one goods row, checks what was typed and writes it to
 * 商品信息 as an insert or an update. OpenForAdd or OpenForEdit comes first: each hands the record to
 * the base editor and sets ItemCode, and CheckInput and Save then branch on AddMode. The goods
 * code is the key throughout. An add looks it up for duplicates, while an edit takes it from
 * ItemCode and not from the field.
 */
#include "staff/spxx.h"

#include "platform/widgets/dialog_parts.h"

#include "homedata/wexardm.h"
#include "platform/db/dataset.h"
#include "platform/widgets/currencyedit.h"
#include "staff/hpda.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

WindowInstance<TspxxForm> spxxForm;

TspxxForm::TspxxForm(QWidget* parent) : RecordEditor(parent)
{
    ui::setUpRecordWindow(this, QStringLiteral("spxxForm"), QStringLiteral("商品信息"), {320, 300});
}

void TspxxForm::buildControls()
{
    RecordEditor::buildControls();
    auto line = [this](const char* name) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QLatin1String(name));
        return edit;
    };
    auto price = [this](const char* name) {
        auto* edit = new ui::CurrencyEdit(this);
        edit->setObjectName(QLatin1String(name));
        return edit;
    };
    // Qt's default tab order is the order of creation, so the fields are made in the order of the
    // grid rows, with the two prices between Edit4 and Edit5.
    Edit1 = line("Edit1");
    Edit2 = line("Edit2");
    Edit3 = line("Edit3");
    Edit4 = line("Edit4");
    CurrencyEdit1 = price("CurrencyEdit1");
    CurrencyEdit2 = price("CurrencyEdit2");
    Edit5 = line("Edit5");
    Edit6 = line("Edit6");

    auto* fields = new QGridLayout;
    const std::pair<const char*, QWidget*> rows[] = {
        {"商品编号：", Edit1},         {"商品名称：", Edit2},         {"规格型号：", Edit3}, {"单    位：", Edit4},
        {"预设进价：", CurrencyEdit1}, {"预设出价：", CurrencyEdit2}, {"生产厂商：", Edit5}, {"备    注：", Edit6},
    };
    // Caption and field share a row: the index steps only after the field is placed, so 商品编号 takes
    // row 0 and 备注 row 7.
    int row = 0;
    for (const auto& [caption, field] : rows) {
        fields->addWidget(new QLabel(QString::fromUtf8(caption), this), row, 0);
        fields->addWidget(field, row++, 1);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(ButtonRow());
}

void TspxxForm::OpenForAdd()
{
    HandOverNew(QString(), FromList);
    ItemCode.clear();
    for (QLineEdit* edit : {Edit1, Edit2, Edit3, Edit4, Edit5, Edit6})
        edit->clear();
    CurrencyEdit1->setValue(0);
    CurrencyEdit2->setValue(0);
    // Undoes the lock that OpenForEdit puts on the key, which would otherwise last when the same
    // window is opened again for an add.
    Edit1->setEnabled(true);
}

void TspxxForm::OpenForEdit(const db::Dataset& item)
{
    HandOverRow(item, FromList, false);
    // Kept exactly as the row gives it, untrimmed, so that the where clause of the update compares
    // with the stored key itself.
    ItemCode = item.text(QStringLiteral("商品编号"));
    Edit1->setText(ItemCode);
    Edit2->setText(item.text(QStringLiteral("商品名称")));
    Edit3->setText(item.text(QStringLiteral("规格型号")));
    Edit4->setText(item.text(QStringLiteral("单位")));
    Edit5->setText(item.text(QStringLiteral("生产厂商")));
    Edit6->setText(item.text(QStringLiteral("备注")));
    // A null price converts to 0, so it shows as 0 in the field.
    CurrencyEdit1->setValue(item.value(QStringLiteral("预设进价")).toDouble());
    CurrencyEdit2->setValue(item.value(QStringLiteral("预设出价")).toDouble());
    Edit1->setEnabled(false);
}

bool TspxxForm::CheckInput()
{
    if (Edit1->text().trimmed().isEmpty())
        return Refuse(Edit1, QStringLiteral("商品编号不能为空！"), ui::Icon::Error);
    if (Edit2->text().trimmed().isEmpty())
        return Refuse(Edit2, QStringLiteral("商品名称不能为空！"), ui::Icon::Error);
    // Only an add can bring in a colliding code, since the key is locked during an edit. The
    // lookup is a query shared through the data module: its parameter is set before the open, and
    // the answer is copied out so that it is closed on both paths before any refusal.
    if (AddMode) {
        db::Dataset& lookup = wexarDMForm->ADOQ_spbhxx;
        lookup.setParam(QStringLiteral("spbh"), Edit1->text().trimmed());
        lookup.open();
        const bool taken = !lookup.isEmpty();
        lookup.close();
        if (taken)
            return Refuse(Edit1, QStringLiteral("重复的商品编号！"), ui::Icon::Error);
    }
    return true;
}

void TspxxForm::Save()
{
    // The new code is trimmed just as in CheckInput, so the key inserted is the key that was
    // looked up.
    const db::Params values{{QStringLiteral("spbh"), AddMode ? Edit1->text().trimmed() : ItemCode},
                            {QStringLiteral("spmc"), Edit2->text().trimmed()},
                            {QStringLiteral("ggxh"), Edit3->text().trimmed()},
                            {QStringLiteral("dw"), Edit4->text().trimmed()},
                            {QStringLiteral("ysjj"), CurrencyEdit1->value()},
                            {QStringLiteral("yscj"), CurrencyEdit2->value()},
                            {QStringLiteral("sccs"), Edit5->text().trimmed()},
                            {QStringLiteral("bz"), Edit6->text().trimmed()}};
    db::Connection& connection = wexarDMForm->mainADOC;
    if (AddMode) {
        // The update has no :kcsl, so the stock goes into a copy used by the insert alone. A new
        // item starts at 0.
        db::Params inserted = values;
        inserted.insert(QStringLiteral("kcsl"), 0);
        connection.execute(
            QStringLiteral("insert into [商品信息] ([商品编号],[商品名称],[规格型号],[单位],[库存数量],[预设进价],"
                           "[预设出价],[生产厂商],[备注]) values(:spbh,:spmc,:ggxh,:dw,:kcsl,:ysjj,:yscj,:sccs,:bz)"),
            inserted);
    } else {
        connection.execute(QStringLiteral("update [商品信息] set [商品名称]=:spmc,[规格型号]=:ggxh,[单位]=:dw,[预设进价]=:ysjj,"
                                          "[预设出价]=:yscj,[生产厂商]=:sccs,[备注]=:bz where [商品编号]=:spbh"),
                           values);
    }
}

RecordListForm* TspxxForm::ListWindow() const { return hpdaForm; }
