#include "fees/lrqfqd.h"

#include "admin/housekeeping.h"
#include "admin/ysgc.h"
#include "app/wexardm.h"
#include "fees/lrqfqdreport.h"
#include "platform/widgets/dbgrid.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <span>

TlrqfqdForm* lrqfqdForm = nullptr;

namespace {

db::Dataset& ArrearsList() { return wexarDMForm->ADODS_lrqfqd; }

// The columns a search looks in, in this order.
const char* const kSearchedColumns[] = {"合同号", "老人", "楼宇", "房间", "床位"};

int RefundThreshold()
{
    db::Dataset& parameters = wexarDMForm->ADODS_xtcs;
    parameters.open();
    const int days = parameters.isEmpty() ? 0 : parameters.value(QStringLiteral("退费天数")).toInt();
    parameters.close();
    return days;
}

} // namespace

TlrqfqdForm::TlrqfqdForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("lrqfqdForm"));
    setWindowTitle(QStringLiteral("老人欠费清单"));
    setFixedSize(860, 500);

    auto* bar = new QHBoxLayout;
    bar->setSpacing(2);
    auto button = [&](const char* name, const QString& caption, QStyle::StandardPixmap glyph) {
        auto* b = new QToolButton(this);
        b->setObjectName(QLatin1String(name));
        b->setText(caption);
        b->setIcon(style()->standardIcon(glyph));
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->setAutoRaise(true);
        b->setFixedSize(56, 56);
        bar->addWidget(b);
        return b;
    };
    SpeedButton1 = button("SpeedButton1", QStringLiteral("打印"), QStyle::SP_FileDialogContentsView);
    SpeedButton3 = button("SpeedButton3", QStringLiteral("退出"), QStyle::SP_DialogCloseButton);
    bar->addSpacing(16);
    bar->addWidget(new QLabel(QStringLiteral("老人查询："), this));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setFixedWidth(120);
    bar->addWidget(Edit1);
    bar->addStretch();

    DBGrid1 = new ui::DBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setDataset(&ArrearsList());
    DBGrid1->setColumnLayout({ui::GridColumn::hide(), 80, 80, 50, 80, 70, 50, ui::GridColumn(80).money(), 310});

    auto* rows = new QVBoxLayout(this);
    rows->setContentsMargins(2, 2, 2, 2);
    rows->addLayout(bar);
    rows->addWidget(DBGrid1, 1);

    connect(SpeedButton1, &QToolButton::clicked, this, &TlrqfqdForm::SpeedButton1Click);
    connect(SpeedButton3, &QToolButton::clicked, this, &TlrqfqdForm::SpeedButton3Click);
    connect(Edit1, &QLineEdit::textChanged, this, &TlrqfqdForm::Edit1Change);
}

void TlrqfqdForm::OpenFromMenu()
{
    ArrearsList().setFiltered(false);
    const int refundDays = RefundThreshold();
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
        const TysgcForm::Scope waiting(ysgcForm, QStringLiteral("正在统计"), QStringLiteral("正在统计，请稍候......"));
        RefillArrearsList(refundDays);
    }
    Edit1->clear();
}

void TlrqfqdForm::SpeedButton1Click()
{
    if (!lrqfqdreportForm)
        return;
    lrqfqdreportForm->fillCount();
    lrqfqdreportForm->preview();
}

void TlrqfqdForm::SpeedButton3Click() { close(); }

// The typed text is a literal in each of the five columns: quotes and wildcards included.
void TlrqfqdForm::Edit1Change()
{
    db::Dataset& list = ArrearsList();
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

void TlrqfqdForm::done(int result)
{
    ArrearsList().setFiltered(false);
    ArrearsList().close();
    QDialog::done(result);
}
