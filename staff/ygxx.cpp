/*
 * Window for entering or correcting one employee record. buildControls creates the fields and lays
 * them out; each opening then hands the record over to the base editor, reloads the lists that
 * come from the database and fills the fields. CheckInput guards the name and the two dates, and
 * Save gathers the fields into one parameter set for the insert or the update. The pairing of
 * control and column is written out separately in OpenForEdit and Save, so a new field has to be
 * added to both, to OpenForAdd and to the layout.
 */
#include "staff/ygxx.h"

#include "platform/widgets/dialog_parts.h"

#include "homedata/wexardm.h"
#include "platform/db/dataset.h"
#include "platform/system/clock.h"
#include "platform/widgets/currencyedit.h"
#include "platform/widgets/dateedit.h"
#include "platform/widgets/picklist.h"
#include "staff/employees.h"
#include "staff/yggl.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

WindowInstance<TygxxForm> ygxxForm;

namespace {

// Creates a control owned by the given parent and gives it an object name, here the same as the
// member that holds it, so that it can be found by name.
template <class Field>
Field* field(QWidget* parent, const char* name)
{
    auto* f = new Field(parent);
    f->setObjectName(QLatin1String(name));
    return f;
}

} // namespace

TygxxForm::TygxxForm(QWidget* parent) : RecordEditor(parent)
{
    ui::setUpRecordWindow(this, QStringLiteral("ygxxForm"), QStringLiteral("员工信息"), {560, 420});
}

void TygxxForm::buildControls()
{
    RecordEditor::buildControls();
    ComboBox1 = field<ui::PickList>(this, "ComboBox1");
    // The status and marriage lists are fixed and filled once here; the building, department, post
    // and education lists are left to refillLists.
    ComboBox1->fill(QString(), {QStringLiteral("在职"), QStringLiteral("试用"), QStringLiteral("退休"), QStringLiteral("离职")});
    Edit1 = field<QLineEdit>(this, "Edit1");
    Edit2 = field<QLineEdit>(this, "Edit2");
    RadioButton1 = field<QRadioButton>(this, "RadioButton1");
    RadioButton1->setText(QStringLiteral("男"));
    RadioButton2 = field<QRadioButton>(this, "RadioButton2");
    RadioButton2->setText(QStringLiteral("女"));
    // The group allows one checked button at a time, which Save relies on when it looks at
    // RadioButton1 alone.
    auto* sexes = new QButtonGroup(this);
    sexes->addButton(RadioButton1);
    sexes->addButton(RadioButton2);
    DateEdit1 = field<ui::DateEdit>(this, "DateEdit1");
    DateEdit2 = field<ui::DateEdit>(this, "DateEdit2");
    ComboBox4 = field<ui::PickList>(this, "ComboBox4");
    ComboBox5 = field<ui::PickList>(this, "ComboBox5");
    ComboBox3 = field<ui::PickList>(this, "ComboBox3");
    Edit3 = field<QLineEdit>(this, "Edit3");
    ComboBox2 = field<ui::PickList>(this, "ComboBox2");
    ComboBox2->fill(QString(), {QStringLiteral("未婚"), QStringLiteral("已婚"), QStringLiteral("离异")});
    Edit10 = field<QLineEdit>(this, "Edit10");
    ComboBox6 = field<ui::PickList>(this, "ComboBox6");
    Edit5 = field<QLineEdit>(this, "Edit5");
    Edit8 = field<QLineEdit>(this, "Edit8");
    Edit6 = field<QLineEdit>(this, "Edit6");
    CurrencyEdit1 = field<ui::CurrencyEdit>(this, "CurrencyEdit1");
    Edit7 = field<QLineEdit>(this, "Edit7");
    Edit12 = field<QLineEdit>(this, "Edit12");
    Edit4 = field<QLineEdit>(this, "Edit4");
    Edit9 = field<QLineEdit>(this, "Edit9");
    Edit11 = field<QLineEdit>(this, "Edit11");

    // Both buttons have to fit into one grid cell, so a small widget without margins holds them.
    auto* sex = new QWidget(this);
    auto* sexRow = new QHBoxLayout(sex);
    sexRow->setContentsMargins(0, 0, 0, 0);
    sexRow->addWidget(RadioButton1);
    sexRow->addWidget(RadioButton2);
    sexRow->addStretch();

    // Two columns of fields; the tab order follows the rows.
    const std::pair<const char*, QWidget*> cells[] = {
        {"员工姓名：", Edit1},     {"状态：", ComboBox1},     {"身份证号：", Edit2},     {"性别：", sex},
        {"出生日期：", DateEdit1}, {"入职日期：", DateEdit2}, {"部门：", ComboBox4},     {"职务：", ComboBox5},
        {"所属楼宇：", ComboBox3}, {"健康状况：", Edit3},     {"婚姻状况：", ComboBox2}, {"联系电话：", Edit10},
        {"学历：", ComboBox6},     {"专业：", Edit5},         {"所持证书：", Edit8},     {"职称：", Edit6},
        {"工资：", CurrencyEdit1}, {"外语水平：", Edit7},     {"毕业院校：", Edit4},     {"户籍所在地：", Edit9},
    };
    auto* fields = new QGridLayout;
    int index = 0;
    // Each entry takes two grid columns, caption and control, and two entries share a row. Index
    // 5, 入职日期, gives row 2 and column 2, so its caption is in column 2 and its field in column 3.
    for (const auto& [caption, control] : cells) {
        const int row = index / 2;
        const int column = (index % 2) * 2;
        fields->addWidget(new QLabel(QString::fromUtf8(caption), this), row, column);
        fields->addWidget(control, row, column + 1);
        ++index;
    }
    // Rounded up to the first unused row: the 20 entries give 10, and a 21st would give 11 so that
    // the address does not land beside it.
    const int last = (index + 1) / 2;
    fields->addWidget(new QLabel(QStringLiteral("通讯地址："), this), last, 0);
    // Spans the three remaining columns, so the address is as wide as the rest of the row.
    fields->addWidget(Edit11, last, 1, 1, 3);
    fields->addWidget(new QLabel(QStringLiteral("备注："), this), last + 1, 0);
    fields->addWidget(Edit12, last + 1, 1, 1, 3);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(ButtonRow());
}

// Reloads the lists kept in the database, so that an opening window offers the current buildings
// and dictionary entries. It must run before a stored record is shown, because it also drops the
// building selection.
void TygxxForm::refillLists()
{
    // ADODS_list belongs to the data module and is only borrowed: it gets its own query here and
    // is closed again after the list is filled.
    db::Dataset& buildings = wexarDMForm->ADODS_list;
    buildings.setSql(QStringLiteral("select [楼宇名称] from [楼宇信息] order by [楼宇编号]"));
    buildings.open();
    ComboBox3->fillFromDataset(QString(), buildings, buildings.fieldName(0));
    buildings.close();
    // Leaves the building unselected, so a new employee has none until the user picks one.
    ComboBox3->setCurrentIndex(-1);
    employees::FillFromDictionary(ComboBox4, QStringLiteral("部门"));
    employees::FillFromDictionary(ComboBox5, QStringLiteral("职务"));
    employees::FillFromDictionary(ComboBox6, QStringLiteral("学历"));
}

void TygxxForm::OpenForAdd()
{
    HandOverNew(QString(), FromList);
    refillLists();
    ComboBox1->selectText(QStringLiteral("在职"));
    ComboBox2->selectText(QStringLiteral("未婚"));
    // Edit3 is missing from this loop because it gets a default text below; the others are emptied
    // so that nothing from an earlier opening remains.
    for (QLineEdit* edit : {Edit1, Edit2, Edit4, Edit5, Edit6, Edit7, Edit8, Edit9, Edit10, Edit11, Edit12})
        edit->clear();
    Edit3->setText(QStringLiteral("健康"));
    DateEdit1->clear();
    DateEdit2->setText(sys::dateText(sys::today()));
    CurrencyEdit1->setValue(0);
    RadioButton1->setChecked(true);
}

void TygxxForm::OpenForEdit(const db::Dataset& employee)
{
    HandOverRow(employee, FromList, false);
    // Has to come before the stored texts are set, since refilling afterwards would clear the
    // building again.
    refillLists();
    auto text = [&](const char* column) { return employee.text(QString::fromUtf8(column)); };
    // Pairs each control with its column. The column names differ from some captions on the
    // window: 婚姻状况 is stored in 婚姻, and 联系电话 in 电话.
    const std::pair<ui::PickList*, const char*> lists[] = {
        {ComboBox1, "状态"}, {ComboBox2, "婚姻"}, {ComboBox3, "所属楼宇"},
        {ComboBox4, "部门"}, {ComboBox5, "职务"}, {ComboBox6, "学历"},
    };
    for (const auto& [list, column] : lists)
        list->setStoredText(text(column));
    const std::pair<QLineEdit*, const char*> edits[] = {
        {Edit1, "姓名"},  {Edit2, "身份证号"}, {Edit3, "健康状况"},   {Edit10, "电话"},
        {Edit5, "专业"},  {Edit8, "所持证书"}, {Edit6, "职称"},       {Edit7, "外语水平"},
        {Edit12, "备注"}, {Edit4, "毕业院校"}, {Edit9, "户籍所在地"}, {Edit11, "通讯地址"},
    };
    for (const auto& [edit, column] : edits)
        edit->setText(text(column));
    DateEdit1->setDate(sys::parseDate(employee.value(QStringLiteral("出生日期"))));
    DateEdit2->setDate(sys::parseDate(employee.value(QStringLiteral("入职日期"))));
    CurrencyEdit1->setValue(employee.value(QStringLiteral("工资")).toDouble());
    // Any stored value other than 男, an empty one included, checks RadioButton2.
    if (text("性别") == QStringLiteral("男"))
        RadioButton1->setChecked(true);
    else
        RadioButton2->setChecked(true);
}

// Stops at the first problem and returns what Refuse gives for it. The name must contain more than
// blanks. The birth date may be left empty, while the joining date has no such exemption.
bool TygxxForm::CheckInput()
{
    if (Edit1->text().trimmed().isEmpty())
        return Refuse(Edit1, QStringLiteral("员工姓名不能为空！"), ui::Icon::Error);
    if (!DateEdit2->isValid())
        return Refuse(DateEdit2, QStringLiteral("入职日期不正确！"), ui::Icon::Error);
    if (!DateEdit1->isEmpty() && !DateEdit1->isValid())
        return Refuse(DateEdit1, QStringLiteral("出生日期不正确！"), ui::Icon::Error);
    return true;
}

void TygxxForm::Save()
{
    auto trimmed = [](const QLineEdit* edit) { return edit->text().trimmed(); };
    // The keys must match the placeholders of both statements below. Typed text is trimmed, the
    // optional birth date goes through DateOrNull, and the salary is taken as a money value
    // instead of its displayed text.
    const db::Params values{
        {QStringLiteral("zt"), ComboBox1->text()},
        {QStringLiteral("xm"), trimmed(Edit1)},
        {QStringLiteral("sfzh"), trimmed(Edit2)},
        {QStringLiteral("xb"), RadioButton1->isChecked() ? QStringLiteral("男") : QStringLiteral("女")},
        {QStringLiteral("csrq"), employees::DateOrNull(DateEdit1->text())},
        {QStringLiteral("rzrq"), DateEdit2->text().trimmed()},
        {QStringLiteral("bm"), ComboBox4->text()},
        {QStringLiteral("zw"), ComboBox5->text()},
        {QStringLiteral("ssly"), ComboBox3->text()},
        {QStringLiteral("jkzk"), trimmed(Edit3)},
        {QStringLiteral("hy"), ComboBox2->text()},
        {QStringLiteral("dh"), trimmed(Edit10)},
        {QStringLiteral("xl"), ComboBox6->text()},
        {QStringLiteral("zy"), trimmed(Edit5)},
        {QStringLiteral("sczs"), trimmed(Edit8)},
        {QStringLiteral("zc"), trimmed(Edit6)},
        {QStringLiteral("gz"), CurrencyEdit1->money().toVariant()},
        {QStringLiteral("wysp"), trimmed(Edit7)},
        {QStringLiteral("bz"), trimmed(Edit12)},
        {QStringLiteral("byyx"), trimmed(Edit4)},
        {QStringLiteral("hj"), trimmed(Edit9)},
        {QStringLiteral("txdz"), trimmed(Edit11)},
    };
    // Both statements write the same 22 columns. The update also needs :bh for the row to change,
    // which is not among the values collected here and is left to WriteRecord.
    WriteRecord(
        QStringLiteral("insert into [员工信息] ([状态],[姓名],[身份证号],[性别],[出生日期],[入职日期],[部门],[职务],[所属楼宇],"
                       "[健康状况],[婚姻],[电话],[学历],[专业],[所持证书],[职称],[工资],[外语水平],[备注],[毕业院校],"
                       "[户籍所在地],[通讯地址]) values(:zt,:xm,:sfzh,:xb,:csrq,:rzrq,:bm,:zw,:ssly,:jkzk,:hy,:dh,:xl,:zy,"
                       ":sczs,:zc,:gz,:wysp,:bz,:byyx,:hj,:txdz)"),
        QStringLiteral("update [员工信息] set [状态]=:zt,[姓名]=:xm,[身份证号]=:sfzh,[性别]=:xb,[出生日期]=:csrq,"
                       "[入职日期]=:rzrq,[部门]=:bm,[职务]=:zw,[所属楼宇]=:ssly,[健康状况]=:jkzk,[婚姻]=:hy,[电话]=:dh,"
                       "[学历]=:xl,[专业]=:zy,[所持证书]=:sczs,[职称]=:zc,[工资]=:gz,[外语水平]=:wysp,[备注]=:bz,"
                       "[毕业院校]=:byyx,[户籍所在地]=:hj,[通讯地址]=:txdz where [编号]=:bh"),
        values);
}

RecordListForm* TygxxForm::ListWindow() const { return ygglForm; }
