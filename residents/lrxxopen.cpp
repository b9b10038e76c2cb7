/*
 * Decides which record the resident dialog opens on, loads that record into the dialog's controls
 * and working tables, and shows it modally. The entry function picks a row according to the caller
 * and wraps it in a `Source`, whose set pointer then steers the later steps: a resident, an
 * enquiry, or neither. Pick lists must be filled before the fields, because the fields are
 * positioned on list items. The relatives and fees are copied into shared working tables, which
 * are emptied at each opening.
 */
#include "residents/lrxx.h"

#include "common/permissions.h"
#include "homedata/session.h"
#include "homedata/wexardm.h"
#include "platform/db/error.h"
#include "platform/system/clock.h"
#include "platform/system/money.h"
#include "platform/widgets/currencyedit.h"
#include "platform/widgets/dateedit.h"
#include "platform/widgets/dbgrid.h"
#include "platform/widgets/interaction.h"
#include "platform/widgets/picklist.h"
#include "residents/contractnumber.h"
#include "residents/picklists.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace {

// Opens the histories of a new resident on this, which no contract number is.
const QString kNoContract = QStringLiteral("XXXYYYZZZ");

// The record the dialog is filled from: a resident being modified, an enquiry
// being converted, or nothing for a plain admission.
struct Source {
    // At most one of the two pointers is set. They are not owned and read the dataset's current
    // row live, so that dataset must stay open and on its row until filling is finished.
    const db::Dataset* resident = nullptr;
    const db::Dataset* enquiry = nullptr;
    // Gives an empty string when neither pointer is set, so a plain admission can go through the
    // same field assignments as the other cases.
    QString text(const char* column) const
    {
        const db::Dataset* row = resident ? resident : enquiry;
        return row ? row->text(QString::fromUtf8(column)) : QString();
    }
    // Dereferences `resident` without a check, so call it only when modifying. Parsing and
    // formatting again brings the stored value into the text form used for today's date.
    QString date(const char* column) const { return sys::dateText(sys::parseDate(resident->value(QString::fromUtf8(column)))); }
};

void fillPickLists(TlrxxForm* f, bool adding)
{
    const auto dictionary = [](const char* table) { return ReadPickListItems(DictionarySql(QString::fromUtf8(table))); };
    f->ComboBox1->fill({}, dictionary("媒介渠道"));
    f->ComboBox2->fill({}, dictionary("信仰"));
    f->ComboBox3->fill({}, dictionary("民族"));
    f->ComboBox4->fill({}, dictionary("政治面貌"));
    f->ComboBox5->fill({}, dictionary("本人成分"));
    f->ComboBox6->fill({}, dictionary("自理情况"));
    f->ComboBox7->fill({}, dictionary("神智情况"));
    f->ComboBox8->clear();
    f->ComboBox8->addItems(dictionary("主要疾病"));
    f->ComboBox9->fill({}, ReadPickListItems(QStringLiteral("select [护理级别] from [护理级别信息]")));
    // A nurse who has left still shows on the record she looked after.
    f->ComboBox10->fill({}, ReadPickListItems(adding ? QStringLiteral("select [姓名] from [员工信息] where "
                                                                      "[状态]='在职' or [状态]='试用'")
                                                     : QStringLiteral("select [姓名] from [员工信息]")));
    f->ComboBox11->fill({}, dictionary("医疗保险"));
}

// The two sources name the same facts differently: the name is 姓名 for a resident but 老人 in an
// enquiry, the room 房间 or 预约房间. The contract number comes in separately because a new admission
// has none in its source.
void fillFields(TlrxxForm* f, const Source& s, const QString& contract)
{
    const bool modifying = s.resident != nullptr;
    f->Edit1->setText(contract);
    // A converted enquiry also starts as 试住; its own 状态 describes the enquiry, not the stay.
    f->Edit24->setText(modifying ? s.text("状态") : QStringLiteral("试住"));
    f->Edit2->setText(s.text(modifying ? "姓名" : "老人"));
    const std::pair<QLineEdit*, const char*> ownColumns[] = {
        {f->Edit3, "卡号"},      {f->Edit4, "身份证号"},  {f->Edit5, "手机"},      {f->Edit6, "户籍"},
        {f->Edit7, "脉搏"},      {f->Edit8, "血压"},      {f->Edit9, "过敏药物"},  {f->Edit10, "主治医院"},
        {f->Edit11, "主治医师"}, {f->Edit12, "现在病史"}, {f->Edit13, "医院电话"}, {f->Edit14, "饮食特点"},
        {f->Edit15, "性格心理"}, {f->Edit16, "嗜好"},     {f->Edit17, "特殊要求"}, {f->Edit18, "异常表现"}};
    // These are read only from a resident; a conversion leaves them blank rather than asking the
    // enquiry row for them.
    for (const auto& [edit, column] : ownColumns)
        edit->setText(modifying ? s.text(column) : QString());
    f->Edit19->setText(modifying ? s.text("办理人") : session::CurrentOperator());
    f->Edit20->setText(s.text("楼宇"));
    f->Edit21->setText(s.text(modifying ? "房间" : "预约房间"));
    f->Edit22->setText(s.text(modifying ? "床位" : "床号"));
    f->Edit23->setText(s.text(modifying ? "说明" : "备注"));

    // Lists the source has a value for are positioned on it (a value no longer
    // in the list is kept as an extra item); the others start on their first item.
    const auto position = [&s](ui::PickList* list, const char* column) {
        if (s.resident || s.enquiry)
            list->setStoredText(s.text(column));
    };
    // These three lists are also taken from an enquiry; the ones below only from a resident.
    position(f->ComboBox1, "媒介渠道");
    position(f->ComboBox5, "成分");
    position(f->ComboBox6, "自理情况");
    if (modifying) {
        position(f->ComboBox2, "信仰");
        position(f->ComboBox3, "民族");
        position(f->ComboBox4, "政治面貌");
        position(f->ComboBox7, "神智");
        position(f->ComboBox11, "医疗保险");
        position(f->ComboBox9, "护理级别");
        position(f->ComboBox10, "护理员");
    } else {
        // Index -1 leaves care level and nurse unselected, so a new admission does not silently
        // take the first entry of either list.
        f->ComboBox9->setCurrentIndex(-1);
        f->ComboBox10->setCurrentIndex(-1);
    }
    // Setting an empty text also clears the first disease, which becomes current when the list is
    // filled.
    f->ComboBox8->setCurrentText(modifying ? s.text("主要疾病") : QString());

    const QString today = sys::dateText(sys::today());
    f->DateEdit1->setText(modifying ? s.date("入住日期") : today);
    f->DateEdit2->setText(modifying ? s.date("出生日期") : today);
    // With a source row, anything other than 男, even an empty value, selects the second button;
    // without one, male is the default.
    const bool male = (s.resident || s.enquiry) ? s.text("性别") == QStringLiteral("男") : true;
    f->RadioButton1->setChecked(male);
    f->RadioButton2->setChecked(!male);
    f->CurrencyEdit1->setMoney(modifying ? Money::fromVariant(s.resident->value(QStringLiteral("床位费"))) : Money());
    f->CurrencyEdit2->setMoney(modifying ? Money::fromVariant(s.resident->value(QStringLiteral("月费用"))) : Money());
}

// Empties a working table through the scratch query, its dataset closed meanwhile.
void emptyWorkingTable(db::Dataset& working, const QString& table)
{
    working.close();
    db::Dataset& change = wexarDMForm->ADOQ_change;
    change.close();
    // The table name becomes part of the SQL text, so pass only fixed, bracketed names.
    change.setSql(QStringLiteral("delete from %1").arg(table));
    change.execute();
    working.open();
}

// Appends one working row by position, the entry time last.
void appendWorkingRow(db::Dataset& working, const QVariantList& values)
{
    // Values must follow the table's column order. A relative has seven, filling columns 0 to 6,
    // so the entry time lands in column 7; a fee has six, so its time lands in column 6.
    working.append();
    for (int i = 0; i < values.size(); ++i)
        working.setValue(i, values.at(i));
    working.setValue(int(values.size()), sys::dateTimeText(sys::now()));
    working.post();
}

// The query must have a parameter `hth`. Closing it first makes the reopening fetch rows for the
// new contract; the returned reference is the same query, left open for the caller.
db::Dataset& openForContract(db::Dataset& query, const QString& contract)
{
    query.close();
    query.setParam(QStringLiteral("hth"), contract);
    query.open();
    return query;
}

void fillRelatives(const Source& s, const QString& contract)
{
    db::Dataset& relatives = wexarDMForm->ADODS_tmplrqs;
    emptyWorkingTable(relatives, QStringLiteral("[临时老人亲属]"));
    if (s.enquiry) {
        // The person who enquired becomes the first relative; the four details not taken from the
        // enquiry stay blank.
        appendWorkingRow(relatives,
                         {s.text("咨询人"), s.text("关系"), s.text("联系方式"), QString(), QString(), QString(), QString()});
    } else if (s.resident) {
        db::Dataset& stored = openForContract(wexarDMForm->ADOQ_lrqs, contract);
        for (bool more = stored.first(); more; more = stored.next()) {
            QVariantList row;
            for (const char* column : {"姓名", "关系", "联系电话", "身份证号", "工作单位", "住址", "备注"})
                row.append(stored.text(QString::fromUtf8(column)));
            appendWorkingRow(relatives, row);
        }
        stored.close();
    }
    relatives.first();
}

void fillInitialFees(const Source& s, const QString& contract)
{
    db::Dataset& fees = wexarDMForm->ADODS_tmpcsf;
    emptyWorkingTable(fees, QStringLiteral("[临时初始费]"));
    // A resident brings his own stored fees, anyone else the general fee list. Both must offer the
    // column names read below.
    db::Dataset& items = s.resident ? openForContract(wexarDMForm->ADOQ_lrcsf, contract) : wexarDMForm->ADODS_listcsfy;
    if (!s.resident) {
        items.close();
        items.open();
    }
    for (bool more = items.first(); more; more = items.next()) {
        // Every fee of a new admission starts as valid, value 1; a resident's keep their stored
        // mark.
        const QVariant valid = s.resident ? items.value(QStringLiteral("有效")) : QVariant(1);
        // The order fixes the positions: 金额, 有效 and 说明 come fourth to sixth, indexes 3 to 5, the
        // same numbers as in `kFeeColumnsLockedWhenPaid`.
        appendWorkingRow(fees, {items.value(QStringLiteral("编码")), items.value(QStringLiteral("项目")),
                                items.value(QStringLiteral("出院退款")), items.value(QStringLiteral("金额")), valid,
                                items.value(QStringLiteral("说明"))});
    }
    items.close();
    fees.first();
}

// The record can be corrected while the resident waits for his discharge
// settlement, but not moved; a resident who has left can only be read.
void enableButtons(TlrxxForm* f, const QString& state)
{
    static const QStringList left = {QStringLiteral("退住"), QStringLiteral("转院"), QStringLiteral("死亡"),
                                     QStringLiteral("作废")};
    const bool hasLeft = left.contains(state);
    f->BitBtn1->setEnabled(!hasLeft);
    f->BitBtn2->setEnabled(!hasLeft && state != QStringLiteral("结算"));
}

void prepareAndShow(int callerCode, const Source& s)
{
    TlrxxForm* f = lrxxForm;
    const bool adding = s.resident == nullptr;
    const QString contract = adding ? NextContractNumber(wexarDMForm->mainADOC) : s.text("合同号");
    fillPickLists(f, adding);
    fillFields(f, s, contract);
    fillRelatives(s, contract);
    fillInitialFees(s, contract);
    openForContract(wexarDMForm->ADOQ_lrjfmx, adding ? kNoContract : contract);
    openForContract(wexarDMForm->ADOQ_lrhl, adding ? kNoContract : contract);

    // Any nonzero 初始费 counts as collected; a new admission never does.
    const bool feesPaid = !adding && s.resident->value(QStringLiteral("初始费")).toInt() != 0;
    // Collected initial fees are no longer changed here.
    for (int column : TlrxxForm::kFeeColumnsLockedWhenPaid)
        f->DBGrid2->setColumnReadOnly(column, feesPaid);
    // An empty state matches none of the blocking ones, so both buttons are enabled when adding.
    enableButtons(f, adding ? QString() : s.text("状态"));

    // Set these before showing the modal dialog, and set all of them each time, so nothing carries
    // over from an earlier opening.
    f->AddMode = adding;
    f->CallerCode = callerCode;
    f->InitialFeePaid = feesPaid;
    f->OldRoom = adding ? QString() : s.text("房间");
    f->OldBed = adding ? QString() : s.text("床位");
    f->RevokeReservationId = 0;
    f->PageControl1->setCurrentIndex(0);
    ui::showModal(f);
}

void openResidentEditor(bool adding, int callerCode, const QString& selectedContract)
{
    // Tested before `adding`, which is therefore ignored for this caller: an enquiry is always
    // converted into a new admission.
    if (callerCode == kFromEnquiryList) {
        const db::Dataset& enquiries = wexarDMForm->ADODS_zxjd;
        if (!enquiries.isOpen() || enquiries.isEmpty())
            return;
        // Stops the same enquiry from being converted a second time.
        if (enquiries.text(QStringLiteral("状态")) == QStringLiteral("入住")) {
            ui::showWarning(QStringLiteral("该老人已经入住！"));
            return;
        }
        prepareAndShow(callerCode, {nullptr, &enquiries});
        return;
    }
    if (adding) {
        if (CheckPermission(QStringLiteral("增加老人信息"), QStringLiteral("对不起，您无权进行增加老人信息！")))
            prepareAndShow(callerCode, {});
        return;
    }
    if (!CheckPermission(QStringLiteral("修改老人信息"), QStringLiteral("对不起，您无权进行修改老人信息！")))
        return;
    QString contract = selectedContract.trimmed();
    if (callerCode == kFromResidentList) {
        const db::Dataset& list = wexarDMForm->ADODS_lrxx;
        if (!list.isOpen() || list.isEmpty())
            return;
        // The list supplies only the contract number and overrides `selectedContract`; the record
        // itself is read afresh below.
        contract = list.text(QStringLiteral("合同号"));
    } else if (contract.isEmpty()) {
        ui::showWarning(QStringLiteral("请首先选择老人！"));
        return;
    }
    db::Dataset& resident = openForContract(wexarDMForm->ADOQ_lrxxhth, contract);
    // No record under this contract, for example one deleted since the list was loaded: nothing
    // opens and no message appears.
    if (resident.isEmpty())
        return;
    prepareAndShow(callerCode, {&resident, nullptr});
}

} // namespace

// Database errors end here as a message, including those raised halfway through filling. Rows left
// in a working table then do no lasting harm, since the next opening empties it first. Other
// exceptions pass through.
void OpenResidentEditor(bool adding, int callerCode, const QString& selectedContract)
{
    try {
        openResidentEditor(adding, callerCode, selectedContract);
    } catch (const db::DbError& e) {
        ui::showError(e.message());
    }
}
