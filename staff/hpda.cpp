/*
 * Describes the goods list to the shared RecordListForm and connects it with its editor and its
 * report. The description names the dataset, search, columns, buttons and delete statements; the
 * two overrides supply the editor and the report.
 */
#include "staff/hpda.h"

#include "staff/spxx.h"
#include "staff/spxxreport.h"

WindowInstance<ThpdaForm> hpdaForm;

namespace {

RecordListForm::Description goodsArchive()
{
    using Button = RecordListForm::Button;
    RecordListForm::Description d;
    d.name = QStringLiteral("hpdaForm");
    d.caption = QStringLiteral("货品档案");
    d.size = {860, 500};
    d.dataset = &TwexarDMForm::ADODS_spxx;
    d.dateRange = false;
    d.quickSearch = records::FilterField::text(QStringLiteral("Edit1"), QStringLiteral("货品快速查询："),
                                               QStringLiteral("商品编号"))
                        .orIn({QStringLiteral("商品名称"), QStringLiteral("规格型号")});
    d.columns = {70, 100, 70, 50, 70, 70, 70, 70, 100, 150};
    d.buttons = {Button::add(QStringLiteral("添加")), Button::modify(), Button::remove(), Button::print(), Button::exit()};
    d.deleteQuestion = QStringLiteral("删除该货品相关单据将一并删除，确定删除吗？");
    d.deleteTitle = QStringLiteral("删除");
    d.deleteKey = QStringLiteral("商品编号");
    // Documents come before the item, so running the list in order never leaves a document whose
    // item is already gone. Both statements take the item's code as :key.
    d.deleteStatements = {QStringLiteral("delete from [商品进退单] where [商品编号]=:key"),
                          QStringLiteral("delete from [商品信息] where [商品编号]=:key")};
    return d;
}

} // namespace

ThpdaForm::ThpdaForm(QWidget* parent) : RecordListForm(goodsArchive(), parent) {}

void ThpdaForm::ShowEditor(bool adding)
{
    // The editor is loaded first because the modal call comes last; modifying hands it this list's
    // dataset.
    if (adding)
        spxxForm->OpenForAdd();
    else
        spxxForm->OpenForEdit(Dataset());
    ui::showModal(spxxForm);
}

ListReport* ThpdaForm::Report() const { return spxxreportForm; }
