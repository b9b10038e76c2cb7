/*
 * Sets up the general record list for employees and ties it to the employee editor and report. The
 * constructor passes the description from staffList to RecordListForm, which holds the list's
 * behaviour; this class adds just the two overrides that name the editor and the report.
 */
#include "staff/yggl.h"
#include "homedata/wexardm.h"

#include "staff/ygxx.h"
#include "staff/ygxxreport.h"

WindowInstance<TygglForm> ygglForm;

namespace {

RecordListForm::Description staffList()
{
    using records::FilterField;
    const QString all = QStringLiteral("所有");
    // Builds the item query for the lists whose choices are kept in a table: 学历, 部门 and 职务. The
    // lists for 状态, 性别 and 婚姻 have their choices written out below, so a new choice there means a
    // change here.
    auto dictionary = [](const char* table) { return DictionarySql(QString::fromUtf8(table)); };
    RecordListForm::Description d;
    d.name = QStringLiteral("ygglForm");
    d.caption = QStringLiteral("员工管理");
    d.size = {900, 560};
    // Names a member of the data module's class and not an object, so the description can be built
    // without touching an instance.
    d.dataset = &TwexarDMForm::ADODS_ygxx;
    // The form's own date range is off because there are two dates to filter by, birth and entry,
    // each given as a from and to pair among the filters.
    d.dateRange = false;
    d.panel = RecordListForm::Panel::Group;
    // Both ends of a date pair carry the same position, so 出生日期 has its two edits at 0, 3 and 入职日期
    // at 1, 3. Moving one end means moving the other with it.
    d.filters = {
        FilterField::list(QStringLiteral("ComboBox1"), QStringLiteral("状态："), QStringLiteral("状态"), all)
            .withItems({QStringLiteral("在职"), QStringLiteral("试用"), QStringLiteral("退休"), QStringLiteral("离职")})
            .at(0, 0),
        FilterField::list(QStringLiteral("ComboBox2"), QStringLiteral("性别："), QStringLiteral("性别"), all)
            .withItems({QStringLiteral("男"), QStringLiteral("女")})
            .at(0, 1),
        FilterField::list(QStringLiteral("ComboBox3"), QStringLiteral("学历："), QStringLiteral("学历"), all)
            .itemsFrom(dictionary("学历"))
            .at(0, 2),
        FilterField::list(QStringLiteral("ComboBox4"), QStringLiteral("婚姻："), QStringLiteral("婚姻"), all)
            .withItems({QStringLiteral("未婚"), QStringLiteral("已婚"), QStringLiteral("离异")})
            .at(1, 0),
        FilterField::list(QStringLiteral("ComboBox5"), QStringLiteral("部门："), QStringLiteral("部门"), all)
            .itemsFrom(dictionary("部门"))
            .at(1, 1),
        FilterField::list(QStringLiteral("ComboBox6"), QStringLiteral("职务："), QStringLiteral("职务"), all)
            .itemsFrom(dictionary("职务"))
            .at(1, 2),
        FilterField::text(QStringLiteral("Edit1"), QStringLiteral("姓名："), QStringLiteral("姓名")).at(2, 0),
        FilterField::dateFrom(QStringLiteral("DateEdit1"), QStringLiteral("生日："), QStringLiteral("出生日期")).at(0, 3),
        FilterField::dateTo(QStringLiteral("DateEdit2"), QStringLiteral("至"), QStringLiteral("出生日期")).at(0, 3),
        FilterField::dateFrom(QStringLiteral("DateEdit3"), QStringLiteral("入职："), QStringLiteral("入职日期")).at(1, 3),
        FilterField::dateTo(QStringLiteral("DateEdit4"), QStringLiteral("至"), QStringLiteral("入职日期")).at(1, 3),
    };
    // The entries carry no field names, so position alone ties them to the columns. The first and
    // the last three are hidden and the seventeenth is shown as money; inserting one shifts all
    // that follow.
    d.columns = {ui::GridColumn::hide(),
                 50,
                 70,
                 120,
                 50,
                 70,
                 70,
                 60,
                 60,
                 70,
                 60,
                 50,
                 80,
                 70,
                 80,
                 80,
                 ui::GridColumn(70).money(),
                 60,
                 70,
                 150,
                 ui::GridColumn::hide(),
                 ui::GridColumn::hide(),
                 ui::GridColumn::hide()};
    d.recordWord = QStringLiteral("员工信息");
    return d;
}

} // namespace

TygglForm::TygglForm(QWidget* parent) : RecordListForm(staffList(), parent) {}

// The editor is filled before it is shown, since the fields have to hold the right record by the
// time the modal window appears. For an edit it receives the list's own dataset and reads the
// current row from it.
void TygglForm::ShowEditor(bool adding)
{
    if (adding)
        ygxxForm->OpenForAdd();
    else
        ygxxForm->OpenForEdit(Dataset());
    ui::showModal(ygxxForm);
}

ListReport* TygglForm::Report() const { return ygxxreportForm; }
