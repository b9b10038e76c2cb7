/*
 * Runs the resident list window by configuring RecordListForm: residentList() describes the
 * dataset, filters and buttons, and buildControls() adds the legend, the green text and the
 * handlers of the two removal buttons. Voiding and deleting both check permission and a current
 * row, ask for confirmation, let the residents functions change the database, reopen the list and
 * then emit ResidentRemoved. A database error is shown instead, and no signal is sent.
 */
#include "residents/lrzl.h"

#include "common/permissions.h"
#include "common/residentcolumns.h"
#include "platform/db/error.h"
#include "residents/lrxx.h"
#include "residents/lrxxreport.h"
#include "residents/residentremoval.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QLabel>

WindowInstance<TlrzlForm> lrzlForm;

namespace {

// The states of [老人信息] in their order.
const QStringList& residentStates()
{
    static const QStringList states{QStringLiteral("试住"), QStringLiteral("入住"), QStringLiteral("请假"),
                                    QStringLiteral("结算"), QStringLiteral("退住"), QStringLiteral("转院"),
                                    QStringLiteral("休假"), QStringLiteral("死亡"), QStringLiteral("作废")};
    return states;
}

// The first three columns of residents still in the home are green.
constexpr int kGreenColumns = 3;
// Compared with [顺序], where a new or readmitted trial stay is stored as 1 and so shows green.
constexpr int kStillInHomeBelow = 4;

RecordListForm::Description residentList()
{
    using records::FilterField;
    using Button = RecordListForm::Button;
    const QString all = QStringLiteral("所有");
    RecordListForm::Description d;
    d.name = QStringLiteral("lrzlForm");
    d.caption = QStringLiteral("老人资料");
    d.size = {1000, 600};
    // A pointer to member, so the description names the dataset without needing a data module to
    // exist yet.
    d.dataset = &TwexarDMForm::ADODS_lrxx;
    d.dateRange = false;
    d.panel = RecordListForm::Panel::Group;
    d.openerChecksRow = true;
    d.filters = ResidentConditions(
        FilterField::list(QStringLiteral("ComboBox1"), QStringLiteral("状态："), QStringLiteral("状态"), all)
            .withItems(residentStates()),
        QStringLiteral("成分："));
    // The object names given to the two own buttons are what buildControls() looks up to connect
    // the click handlers, so both places must agree.
    d.buttons = {Button::add().editingOnly(),
                 Button::modify().editingOnly(),
                 Button::own(QStringLiteral("SpeedButton6"), QStringLiteral("作废")).editingOnly(),
                 Button::own(QStringLiteral("SpeedButton7"), QStringLiteral("删除")).editingOnly(),
                 Button::print(),
                 Button::exit()};
    return d;
}

} // namespace

TlrzlForm::TlrzlForm(QWidget* parent) : RecordListForm(residentList(), parent) {}

void TlrzlForm::buildControls()
{
    // The base goes first: the lines below use the layout, DBGrid1 and the named buttons, which
    // must exist by then.
    RecordListForm::buildControls();
    SetResidentListColumns(DBGrid1);
    Label1 = new QLabel(QStringLiteral("   状态说明：试住=观察期未交费；作废=观察期离院；结算=退住未结款；请假=暂离保留床位；"
                                       "休假=离假仅保留备用金。"),
                        this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setStyleSheet(QStringLiteral("QLabel { color: navy; }"));
    auto* rows = static_cast<QBoxLayout*>(layout());
    rows->insertWidget(rows->indexOf(DBGrid1), Label1);

    db::Dataset& list = Dataset();
    // The hook keeps a reference to the dataset, which must therefore outlive the grid's use of
    // it. It colours columns 0 to 2 when [顺序] is below 4: a value of 3 gives green, 4 gives the
    // default look.
    DBGrid1->setCellStyleHook([&list](int row, int column) -> std::optional<ui::CellStyle> {
        if (column >= kGreenColumns || list.valueAt(row, QStringLiteral("顺序")).toInt() >= kStillInHomeBelow)
            return std::nullopt;
        return ui::CellStyle{.background = {}, .text = QColor(0, 128, 0)};
    });
    connect(NamedButton(QStringLiteral("SpeedButton6")), &QAbstractButton::clicked, this, &TlrzlForm::SpeedButton6Click);
    connect(NamedButton(QStringLiteral("SpeedButton7")), &QAbstractButton::clicked, this, &TlrzlForm::SpeedButton7Click);
}

void TlrzlForm::ShowEditor(bool adding) { OpenResidentEditor(adding, 1); }

// The report is built on ADODS_lrxx, the same dataset that feeds this list, so no rows are handed
// over here.
ListReport* TlrzlForm::Report() const { return lrxxreportForm; }

bool TlrzlForm::permittedTo(const QString& function, const QString& refusal) const { return CheckPermission(function, refusal); }

void TlrzlForm::SpeedButton6Click()
{
    if (!permittedTo(QStringLiteral("作废老人信息"), QStringLiteral("对不起，您无权进行作废老人信息！")) || !HasRow())
        return;
    db::Dataset& list = Dataset();
    // Taken before the list is reopened, as it is needed afterwards to find the row again and for
    // the signal.
    const QString contract = list.text(QStringLiteral("合同号"));
    // A refusal ends the action before the question is put, so the user is not asked to confirm
    // something that would then be turned down.
    if (const auto refusal = residents::VoidRefusal(list.text(QStringLiteral("状态")),
                                                    list.value(QStringLiteral("初始费")).toBool())) {
        ui::showWarning(*refusal);
        return;
    }
    if (!ui::ask(QStringLiteral("确定将该老人信息作废吗？")))
        return;
    try {
        residents::VoidResident(wexarDMForm->mainADOC, contract, list.text(QStringLiteral("房间")),
                                list.text(QStringLiteral("床位")));
        // The row takes its place among the voided, and stays the current one.
        list.reopen();
        list.locate(QStringLiteral("合同号"), contract);
    } catch (const db::DbError& e) {
        ui::showError(e.message());
        return;
    }
    emit ResidentRemoved(contract);
}

void TlrzlForm::SpeedButton7Click()
{
    if (!permittedTo(QStringLiteral("删除老人信息"), QStringLiteral("对不起，您无权进行删除老人信息！")) || !HasRow())
        return;
    if (!ui::ask(QStringLiteral("删除该老人其相关信息将一起删除！真的要删除吗？")))
        return;
    db::Dataset& list = Dataset();
    const QString contract = list.text(QStringLiteral("合同号"));
    try {
        residents::DeleteResident(wexarDMForm->mainADOC, contract, list.text(QStringLiteral("房间")),
                                  list.text(QStringLiteral("床位")));
        // The deleted row is gone, so unlike after voiding there is none to locate.
        list.reopen();
    } catch (const db::DbError& e) {
        ui::showError(e.message());
        return;
    }
    emit ResidentRemoved(contract);
}
