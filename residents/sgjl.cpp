/*
 * Configures the generic record list for incidents and connects it to its editor and report. The
 * description built here determines the query, filters and columns; the base class runs the window
 * and calls ShowEditor and Report when the operator asks for them.
 */
#include "residents/sgjl.h"

#include "platform/widgets/interaction.h"
#include "residents/lrsgreport.h"
#include "residents/sgjls.h"

WindowInstance<TsgjlForm> sgjlForm;

namespace {

RecordListForm::Description incidentList()
{
    using records::FilterField;
    using ui::GridColumn;
    RecordListForm::Description d;
    d.name = QStringLiteral("sgjlForm");
    d.caption = QStringLiteral("事故记录");
    d.size = {860, 480};
    d.dataset = &TwexarDMForm::ADOQ_lrsgqk;
    // Incidents are stored with a time of day, so the range is formed for date-times rather than
    // plain dates.
    d.dateForm = records::DateForm::DateTimes;
    d.dateCaption = QStringLiteral("事故日期：");
    // The kind filter takes its items from the same query as the editor's list, so both offer the
    // same kinds.
    d.filters = {FilterField::text(QStringLiteral("Edit1"), QStringLiteral("老人："), QStringLiteral("老人")),
                 FilterField::text(QStringLiteral("Edit2"), QStringLiteral("责任人："), QStringLiteral("责任人")),
                 FilterField::list(QStringLiteral("ComboBox1"), QStringLiteral("事故类型："), QStringLiteral("事故类型"),
                                   QStringLiteral("所有类型"))
                     .itemsFrom(IncidentKindsSql())
                     .atOnce()};
    // [编号] [合同号] [老人] [责任人] [时间] [事故类型] [事故原因]
    d.columns = {GridColumn::hide(), GridColumn::hide(), 90, 90, 130, 90, 401};
    d.buttons = RecordListForm::toolBar(QStringLiteral("事故"));
    d.noun = QStringLiteral("事故记录");
    d.recordWord = QStringLiteral("事故记录");
    return d;
}

} // namespace

TsgjlForm::TsgjlForm(QWidget* parent) : RecordListForm(incidentList(), parent) {}

void TsgjlForm::ShowEditor(bool adding)
{
    // A new incident opens with no contract, resident or responsible person; the picker in the
    // editor supplies them. A modification is filled from the dataset's current row.
    if (adding)
        sgjlsForm->OpenForAdd(QString(), QString(), QString(), RecordEditor::FromList);
    else
        sgjlsForm->OpenForEdit(Dataset(), RecordEditor::FromList);
    ui::showModal(sgjlsForm);
}

ListReport* TsgjlForm::Report() const { return lrsgreportForm; }
