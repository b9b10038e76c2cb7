#include "fees/lrqfqd.h"

#include "admin/housekeeping.h"
#include "admin/ysgc.h"
#include "fees/lrqfqdreport.h"

#include <QApplication>
#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <span>

TlrqfqdForm* lrqfqdForm = nullptr;

namespace {

// The columns a search looks in, in this order.
const char* const kSearchedColumns[] = {"合同号", "老人", "楼宇", "房间", "床位"};

RecordListForm::Description arrearsList()
{
    RecordListForm::Description d;
    d.name = QStringLiteral("lrqfqdForm");
    d.caption = QStringLiteral("老人欠费清单");
    d.size = {860, 500};
    d.dataset = &TwexarDMForm::ADODS_lrqfqd;
    d.dateRange = false;
    d.columns = {ui::GridColumn::hide(), 80, 80, 50, 80, 70, 50, ui::GridColumn(80).money(), 310};
    d.actions = {RecordListForm::Action::Print, RecordListForm::Action::Exit};
    return d;
}

int RefundThreshold()
{
    db::Dataset& parameters = wexarDMForm->ADODS_xtcs;
    parameters.open();
    const int days = parameters.isEmpty() ? 0 : parameters.value(QStringLiteral("退费天数")).toInt();
    parameters.close();
    return days;
}

} // namespace

TlrqfqdForm::TlrqfqdForm(QWidget* parent) : RecordListForm(arrearsList(), parent)
{
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setFixedWidth(120);
    // The search stands beside the tool bar, which leads the window's rows.
    auto* rows = static_cast<QBoxLayout*>(layout());
    QWidget* toolBar = rows->itemAt(0)->widget();
    rows->removeWidget(toolBar);
    auto* top = new QHBoxLayout;
    top->addWidget(toolBar);
    top->addSpacing(16);
    top->addWidget(new QLabel(QStringLiteral("老人查询："), this));
    top->addWidget(Edit1);
    top->addStretch(1);
    rows->insertLayout(0, top);

    connect(Edit1, &QLineEdit::textChanged, this, &TlrqfqdForm::Edit1Change);
}

void TlrqfqdForm::RebuildFromMenu()
{
    Dataset().setFiltered(false);
    const int refundDays = RefundThreshold();
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
        const TysgcForm::Scope waiting(ysgcForm, QStringLiteral("正在统计"), QStringLiteral("正在统计，请稍候......"));
        RefillArrearsList(refundDays);
    }
    Edit1->clear();
}

// The typed text is a literal in each of the five columns: quotes and wildcards included.
void TlrqfqdForm::Edit1Change()
{
    db::Dataset& list = Dataset();
    list.setFiltered(false);
    const QString text = Edit1->text().trimmed();
    if (text.isEmpty())
        return;
    db::Filter filter = db::Filter::contains(QString::fromUtf8(kSearchedColumns[0]), text);
    for (const char* column : std::span(kSearchedColumns).subspan(1))
        filter = filter || db::Filter::contains(QString::fromUtf8(column), text);
    list.setFilter(filter);
    list.setFiltered(true);
}

ListReport* TlrqfqdForm::Report() const { return lrqfqdreportForm; }
