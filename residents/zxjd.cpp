/*
 * Shows the enquiries with their search conditions and starts what can be done with one: editing,
 * deleting, printing and turning it into an admission. enquiryList() describes filters, columns
 * and buttons for RecordListForm, and the overrides supply what is particular to enquiries. Rows
 * holding a reservation get coloured cells, and the admission button follows the state of the
 * current row. After an admission started here is saved, ResidentRecordSaved() applies that button
 * rule again.
 */
#include "residents/zxjd.h"
#include "homedata/wexardm.h"

#include "platform/db/dataset.h"
#include "platform/system/clock.h"
#include "residents/lrxx.h"
#include "residents/reservation.h"
#include "residents/zxjdreport.h"
#include "residents/zxjds.h"

#include <QAbstractButton>

WindowInstance<TzxjdForm> zxjdForm;

namespace {

using records::FilterField;

// A list filter whose choices come from a dictionary table. Column and table are separate because
// their names can differ: ComboBox5 filters on 成分 but reads its choices from 本人成分.
FilterField dictionary(const char* control, const char* caption, const char* column, const char* table)
{
    return FilterField::list(QString::fromUtf8(control), QString::fromUtf8(caption), QString::fromUtf8(column),
                             QStringLiteral("所有"))
        .itemsFrom(DictionarySql(QString::fromUtf8(table)));
}

RecordListForm::Description enquiryList()
{
    RecordListForm::Description d;
    d.name = QStringLiteral("zxjdForm");
    d.caption = QStringLiteral("咨询接待");
    d.size = {872, 566};
    d.dataset = &TwexarDMForm::ADODS_zxjd;
    d.dateRange = false;
    d.panel = RecordListForm::Panel::Group;
    d.clearButton = QStringLiteral("BitBtn3");
    d.queryButton = QStringLiteral("BitBtn4");
    // The pairs given to at() are row and column in the condition panel. The start and end of a
    // date range share one cell, as DateEdit1 and DateEdit2 do at (0, 3). The reservation check
    // passes a function instead of a finished condition, so that today's date is taken when the
    // function is called and not when the list is described.
    d.filters = {
        FilterField::list(QStringLiteral("ComboBox1"), QStringLiteral("状态："), QStringLiteral("状态"), QStringLiteral("所有"))
            .withItems({residents::kEnquiryOpen, residents::kEnquiryAdmitted})
            .at(0, 0)
            .wide(66),
        dictionary("ComboBox2", "咨询意向：", "咨询意向", "咨询意向").at(1, 0).wide(66),
        dictionary("ComboBox3", "媒介渠道：", "媒介渠道", "媒介渠道").at(1, 1).wide(66),
        dictionary("ComboBox4", "自理情况：", "自理情况", "自理情况").at(1, 2).wide(66),
        dictionary("ComboBox5", "老人成分：", "成分", "本人成分").at(2, 0).wide(66),
        FilterField::text(QStringLiteral("Edit1"), QStringLiteral("咨询人："), QStringLiteral("咨询人")).at(0, 1).wide(66),
        FilterField::text(QStringLiteral("Edit2"), QStringLiteral("老人："), QStringLiteral("老人")).at(0, 2).wide(66),
        FilterField::dateFrom(QStringLiteral("DateEdit1"), QStringLiteral("咨询日期："), QStringLiteral("咨询日期"))
            .at(0, 3)
            .wide(86),
        FilterField::dateTo(QStringLiteral("DateEdit2"), QStringLiteral("至"), QStringLiteral("咨询日期")).at(0, 3).wide(86),
        FilterField::dateFrom(QStringLiteral("DateEdit3"), QStringLiteral("计划入住："), QStringLiteral("计划入住"))
            .at(1, 3)
            .wide(86),
        FilterField::dateTo(QStringLiteral("DateEdit4"), QStringLiteral("至"), QStringLiteral("计划入住")).at(1, 3).wide(86),
        FilterField::check(QStringLiteral("CheckBox1"), QStringLiteral("有效预订"),
                           [] { return residents::StandingReservations(sys::today()); })
            .at(2, 1),
    };
    using ui::GridColumn;
    // Widths go by position: the hidden number, 17 visible columns, then six hidden ones, 24 in
    // all. A field added to the query in the middle would shift every width after it.
    const GridColumn hidden = GridColumn::hide();
    // 编号, 状态, 咨询日期, 咨询人, 关系, 老人, 性别, 年龄, 自理情况, 咨询方式, 咨询意向, 媒介渠道,
    // 计划入住, 预约房间, 床号, 入住登记, 接待人, 联系方式, then 成分 to 预约撤销 hidden.
    d.columns = {hidden, 40, 65, 60, 40, 60,  40,     40,     65,     65,     65,     65,
                 65,     60, 40, 65, 60, 100, hidden, hidden, hidden, hidden, hidden, hidden};
    d.buttons = RecordListForm::toolBar(QStringLiteral("接待"));
    d.panelButtons = {RecordListForm::Button::own(QStringLiteral("BitBtn1"), QStringLiteral("咨询转入住")).sized({98, 40})};
    d.deleteQuestion = QStringLiteral("确定删除该咨询信息吗？");
    return d;
}

} // namespace

TzxjdForm::TzxjdForm(QWidget* parent) : RecordListForm(enquiryList(), parent) {}

void TzxjdForm::buildControls()
{
    // Must come first, since BitBtn1 and the grid used below are made by the base.
    RecordListForm::buildControls();
    connect(NamedButton(QStringLiteral("BitBtn1")), &QAbstractButton::clicked, this, &TzxjdForm::BitBtn1Click);
    // Colours four cells of a row when that row holds a reservation. The hook reads the row being
    // drawn through valueAt(), not the dataset's current row, and tests the field name first so
    // that other columns skip the reservation test. An empty result keeps the normal look.
    DBGrid1->setCellStyleHook([this](int row, int column) -> std::optional<ui::CellStyle> {
        static const QStringList marked = {QStringLiteral("老人"), QStringLiteral("咨询意向"), QStringLiteral("预约房间"),
                                           QStringLiteral("床号")};
        const db::Dataset& list = Dataset();
        if (!marked.contains(list.fieldName(column)))
            return std::nullopt;
        if (!residents::HoldsReservation([&list, row](const QString& field) { return list.valueAt(row, field); }))
            return std::nullopt;
        return ui::CellStyle{{}, kReservedText};
    });
}

void TzxjdForm::ShowEditor(bool adding)
{
    // Both opening calls return false after reporting a database error themselves, in which case
    // the editor must not appear with incomplete lists.
    if (adding ? zxjdsForm->OpenForAdd() : zxjdsForm->OpenForEdit(Dataset()))
        ui::showModal(zxjdsForm);
}

void TzxjdForm::DeleteCurrent()
{
    // The number is read from the current row before the reopen, which then brings the list in
    // line with the database.
    residents::DeleteEnquiry(wexarDMForm->mainADOC, Dataset().value(QStringLiteral("编号")).toLongLong());
    Dataset().reopen();
}

ListReport* TzxjdForm::Report() const { return zxjdreportForm; }

// Allows the admission only for an enquiry that is not yet admitted, so that one enquiry is not
// turned into a resident twice.
void TzxjdForm::ApplyRowRule()
{
    // On an empty list the button keeps its state.
    if (HasRow())
        EnableButton(QStringLiteral("BitBtn1"), Dataset().text(QStringLiteral("状态")) != residents::kEnquiryAdmitted);
}

// The caller code comes back in ResidentSaved, which is how ResidentRecordSaved() recognises an
// admission that began here.
void TzxjdForm::BitBtn1Click() { OpenResidentEditor(true, kFromEnquiryList); }

void TzxjdForm::ResidentRecordSaved(const ResidentSaved& saved)
{
    // Saves begun elsewhere are ignored. After one begun here the current enquiry may have become
    // admitted, so the button has to be set again.
    if (saved.callerCode == kFromEnquiryList)
        ApplyRowRule();
}
