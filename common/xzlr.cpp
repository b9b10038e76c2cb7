/*
 * Lets an editor choose one resident from a filtered list. PickResident fills the lists, opens the
 * shared resident dataset and shows the window; the query button then replaces the filter with one
 * made from the eight conditions. A double-click passes the dataset, standing on its current row,
 * to the opener and closes the window. Closing also closes the dataset, so the opener has to take
 * what it needs during that call.
 */
#include "common/xzlr.h"

#include "common/recordlist.h"
#include "common/residentcolumns.h"
#include "homedata/wexardm.h"
#include "platform/db/error.h"
#include "platform/widgets/dbgrid.h"
#include "platform/widgets/interaction.h"
#include "platform/widgets/picklist.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

WindowInstance<TxzlrForm> xzlrForm;

namespace {

using records::FilterField;

// The conditions of "条件查询", in the order they are joined.
const QList<FilterField>& conditions()
{
    // The order is a contract with BitBtn2Click, which gathers its inputs without names: four
    // lists first, then Edit1 to Edit4. Moving an entry here means moving its control there.
    static const QList<FilterField> fields = {
        FilterField::list(QStringLiteral("ComboBox1"), QStringLiteral("状态"), QStringLiteral("状态"), QString()),
        FilterField::list(QStringLiteral("ComboBox2"), QStringLiteral("性别"), QStringLiteral("性别"), QStringLiteral("所有")),
        FilterField::list(QStringLiteral("ComboBox3"), QStringLiteral("级别"), QStringLiteral("护理级别"),
                          QStringLiteral("所有")),
        FilterField::list(QStringLiteral("ComboBox4"), QStringLiteral("护理员"), QStringLiteral("护理员"),
                          QStringLiteral("所有")),
        FilterField::text(QStringLiteral("Edit1"), QStringLiteral("姓名"), QStringLiteral("姓名")),
        FilterField::text(QStringLiteral("Edit2"), QStringLiteral("亲属"), QStringLiteral("老人亲属")),
        FilterField::text(QStringLiteral("Edit3"), QStringLiteral("房间"), QStringLiteral("房间")),
        FilterField::text(QStringLiteral("Edit4"), QStringLiteral("合同号"), QStringLiteral("合同号")),
    };
    return fields;
}

// Returns the first column of each row as text, in the order of the query. It borrows the data
// module's general list dataset and closes it again, so one call must end before the next begins.
// A database error passes through to PickResident.
QStringList columnValues(const QString& sql)
{
    db::Dataset& list = wexarDMForm->ADODS_list;
    list.setSql(sql);
    list.open();
    QStringList values;
    for (int row = 0; row < list.recordCount(); ++row)
        values.append(list.valueAt(row, 0).toString());
    list.close();
    return values;
}

} // namespace

TxzlrForm::TxzlrForm(QWidget* parent) : Deferred(parent)
{
    setObjectName(QStringLiteral("xzlrForm"));
    setWindowTitle(QStringLiteral("选择老人"));
    resize(820, 520);
}

void TxzlrForm::buildControls()
{
    GroupBox1 = new QGroupBox(QStringLiteral("查询条件"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setStyleSheet(QStringLiteral("QGroupBox::title { color: blue; }"));
    // Returns the control with its own type, so that one expression can create, name and assign
    // it.
    auto named = [this](auto* control, const char* name) {
        control->setObjectName(QLatin1String(name));
        return control;
    };
    ComboBox1 = named(new ui::PickList(GroupBox1), "ComboBox1");
    ComboBox2 = named(new ui::PickList(GroupBox1), "ComboBox2");
    // These choices are fixed; the other three lists are filled by PickResident at each opening.
    ComboBox2->fill(QStringLiteral("所有"), {QStringLiteral("男"), QStringLiteral("女")});
    Edit3 = named(new QLineEdit(GroupBox1), "Edit3");
    Edit4 = named(new QLineEdit(GroupBox1), "Edit4");
    Edit1 = named(new QLineEdit(GroupBox1), "Edit1");
    Edit2 = named(new QLineEdit(GroupBox1), "Edit2");
    ComboBox3 = named(new ui::PickList(GroupBox1), "ComboBox3");
    ComboBox4 = named(new ui::PickList(GroupBox1), "ComboBox4");
    BitBtn1 = named(new QPushButton(QStringLiteral("清除条件"), GroupBox1), "BitBtn1");
    BitBtn2 = named(new QPushButton(QStringLiteral("条件查询"), GroupBox1), "BitBtn2");
    connect(BitBtn1, &QPushButton::clicked, this, &TxzlrForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TxzlrForm::BitBtn2Click);

    auto* grid = new QGridLayout(GroupBox1);
    const std::pair<const char*, QWidget*> cells[] = {
        {"状态", ComboBox1}, {"性别", ComboBox2}, {"房间", Edit3},     {"合同号", Edit4},
        {"姓名", Edit1},     {"亲属", Edit2},     {"级别", ComboBox3}, {"护理员", ComboBox4},
    };
    // Four pairs of label and control to a row. Index 5 (亲属) lands in row 1, with its label in
    // column 2 and its field in column 3; the buttons follow in column 8.
    for (int i = 0; i < 8; ++i) {
        grid->addWidget(new QLabel(QString::fromUtf8(cells[i].first), GroupBox1), i / 4, (i % 4) * 2);
        grid->addWidget(cells[i].second, i / 4, (i % 4) * 2 + 1);
    }
    grid->addWidget(BitBtn1, 0, 8);
    grid->addWidget(BitBtn2, 1, 8);

    DBGrid1 = new ui::DBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    // The grid is bound once, while the dataset is opened by PickResident and closed by done for
    // each use.
    DBGrid1->setDataset(&wexarDMForm->ADODS_xzlr);
    SetResidentListColumns(DBGrid1);
    DrawFirstColumnsGreen(DBGrid1);
    connect(DBGrid1, &ui::DBGrid::cellDoubleClicked, this, &TxzlrForm::DBGrid1DblClick);

    auto* rows = new QVBoxLayout(this);
    rows->addWidget(GroupBox1);
    rows->addWidget(DBGrid1, 1);
}

void TxzlrForm::BitBtn1Click()
{
    // A list without items gets index -1, as happens to the states of an unknown caller code. Only
    // the controls are reset; the rows shown stay until the next query.
    for (ui::PickList* list : {ComboBox1, ComboBox2, ComboBox3, ComboBox4})
        list->setCurrentIndex(list->count() > 0 ? 0 : -1);
    for (QLineEdit* edit : {Edit1, Edit2, Edit3, Edit4})
        edit->clear();
}

void TxzlrForm::BitBtn2Click()
{
    // Inputs are matched to conditions() by position alone, so both loops must keep its order.
    QList<records::FilterInput> inputs;
    for (ui::PickList* list : {ComboBox1, ComboBox2, ComboBox3, ComboBox4})
        inputs.append({list->text(), list->currentIndex()});
    for (QLineEdit* edit : {Edit1, Edit2, Edit3, Edit4})
        inputs.append({edit->text()});
    records::applyFilter(wexarDMForm->ADODS_xzlr, records::panelFilter(conditions(), inputs));
}

void TxzlrForm::DBGrid1DblClick()
{
    const db::Dataset& residents = wexarDMForm->ADODS_xzlr;
    // A double-click without a resident to hand over leaves the picker open.
    if (!residents.isOpen() || residents.isEmpty())
        return;
    // This has to come before accept, which ends in done and closes the dataset being passed.
    if (Opener)
        Opener->ResidentPicked(residents);
    accept();
}

// Accepting and rejecting both end here, so the dataset is released whichever way the dialog
// closes.
void TxzlrForm::done(int result)
{
    wexarDMForm->ADODS_xzlr.setFiltered(false);
    wexarDMForm->ADODS_xzlr.close();
    QDialog::done(result);
}

// Every list that is not empty begins with "入住". The reset selects that first item, which keeps
// the list in step with the filter PickResident starts with.
QStringList PickerStates(int callerCode)
{
    const QString inResidence = QStringLiteral("入住");
    const QString onTrial = QStringLiteral("试住");
    const QString onLeave = QStringLiteral("请假");
    switch (callerCode) {
    case 1: // special service
    case 3: // visit
    case 5: // nursing record
    case 6: // incident
    case 8: // cash-book entry
        return {inResidence, onTrial, onLeave};
    case 2: // leave
        return {inResidence};
    case 4: // discharge
        return {inResidence, onTrial};
    case 7: // resident bank
        return {inResidence, onTrial, onLeave, QStringLiteral("结算")};
    default:
        return {};
    }
}

void PickResident(ResidentPickTarget* opener, int callerCode)
{
    TxzlrForm& picker = *xzlrForm;
    try {
        picker.ComboBox1->fill(QString(), PickerStates(callerCode));
        picker.ComboBox3->fill(QStringLiteral("所有"), columnValues(QStringLiteral("select [护理级别] from [护理级别信息]")));
        picker.ComboBox4->fill(QStringLiteral("所有"), columnValues(QStringLiteral("select [姓名] from [员工信息]")));
        // The reset follows the fills because it selects the first item of each list.
        picker.BitBtn1Click();
        db::Dataset& residents = wexarDMForm->ADODS_xzlr;
        // A filter left from earlier use is switched off before the dataset opens.
        residents.setFiltered(false);
        residents.open();
        records::applyFilter(residents, db::Filter::equals(QStringLiteral("状态"), QStringLiteral("入住")));
    } catch (const db::DbError& e) {
        // On a failed read the picker is not shown, and its caller code and opener keep their
        // former values.
        ui::showError(e.message());
        return;
    }
    // Both are set before the modal call, since the double-click reads Opener while that call is
    // still running. The opener must live until it returns.
    picker.CallerCode = callerCode;
    picker.Opener = opener;
    ui::showModal(&picker);
}
