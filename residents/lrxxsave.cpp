/*
 * Saves one resident with relatives, initial fees, beds and enquiries inside a single transaction.
 * SaveResident settles the resulting state and contract number, lets CheckBed judge the chosen
 * bed, and only then writes the record, copies the working tables [临时老人亲属] and [临时初始费] into the
 * permanent ones and moves the bed mark. The insert and the update of the record both take their
 * columns from kColumns. A refused bed or a thrown database error leaves before the commit.
 */
#include "residents/lrxxsave.h"

#include "admin/facility.h"
#include "fees/feerules.h"
#include "platform/db/connection.h"
#include "platform/system/clock.h"
#include "platform/system/money.h"
#include "residents/contractnumber.h"
#include "residents/reservation.h"

#include <QStringList>
#include <vector>

namespace residents {
namespace {

const QString kTrial = QStringLiteral("试住");
const QString kOnHoliday = QStringLiteral("休假");

// The columns of [老人信息] in table order with their parameters; `rewritten`
// marks those a modification writes again.
struct Column {
    const char* name;
    const char* param;
    bool rewritten;
};
// Each `param` must be unique, as all values travel in one db::Params. The insert names every
// column listed here, so an entry marked false also needs its value set in insertResident, while
// the update leaves such a column as it is. A true entry other than [日费用] takes its value from the
// dialog's fields under the same column name.
const Column kColumns[] = {
    {"合同号", "hth", false},    {"状态", "zt", false},
    {"姓名", "xm", true},        {"性别", "xb", true},
    {"媒介渠道", "mjqd", true},  {"入住日期", "rzrq", true},
    {"护理员", "hly", true},     {"楼宇", "ly", true},
    {"房间", "fj", true},        {"床位", "cw", true},
    {"月费用", "yfy", true},     {"日费用", "rfy", true},
    {"押金合计", "yjhj", false}, {"床位费", "cwf", true},
    {"民族", "mz", true},        {"出生日期", "csrq", true},
    {"自理情况", "zlqk", true},  {"护理级别", "hljb", true},
    {"成分", "cf", true},        {"信仰", "xy", true},
    {"身份证号", "sfzh", true},  {"户籍", "hj", true},
    {"办理人", "blr", false},    {"出院日期", "cyrq", false},
    {"卡号", "kh", true},        {"手机", "sj", true},
    {"政治面貌", "zzmm", true},  {"神智", "sz", true},
    {"脉搏", "mb", true},        {"血压", "xya", true},
    {"过敏药物", "gmyw", true},  {"主治医院", "zzyy", true},
    {"主要疾病", "zyjb", true},  {"主治医师", "zzys", true},
    {"现在病史", "xzbs", true},  {"医院电话", "yydh", true},
    {"饮食特点", "ystd", true},  {"性格心理", "xgxl", true},
    {"嗜好", "sh", true},        {"特殊要求", "tsyq", true},
    {"异常表现", "ycbx", true},  {"医疗保险", "ylbx", true},
    {"说明", "sm", true},        {"备注", "bz", false},
    {"老人余额", "lrye", false}, {"最后缴费时间", "jfsj", false},
    {"初始费", "csf", false},    {"顺序", "sx", false},
    {"老人亲属", "lrqs", false},
};

bool isDateColumn(const QString& column) { return column == QStringLiteral("入住日期") || column == QStringLiteral("出生日期"); }
bool isMoneyColumn(const QString& column) { return column == QStringLiteral("月费用") || column == QStringLiteral("床位费"); }

// A dialog value as it is stored: amounts in two decimals, empty dates Null, texts trimmed.
QVariant storedValue(const QString& column, const QVariant& value)
{
    if (isMoneyColumn(column))
        return Money::fromVariant(value).toVariant();
    const QString text = TrimmedText(value.toString());
    if (isDateColumn(column) && text.isEmpty())
        return QVariant();
    return text;
}

// The values of the columns a modification writes again, [日费用] computed.
db::Params rewrittenValues(const QVariantMap& fields)
{
    db::Params params;
    for (const Column& c : kColumns) {
        if (!c.rewritten)
            continue;
        const QString name = QString::fromUtf8(c.name);
        params.insert(QLatin1String(c.param), storedValue(name, fields.value(name)));
    }
    // The loop has already put an empty text under rfy, since the dialog supplies no [日费用]; this
    // later insert replaces it with the rate derived from [月费用].
    params.insert(QStringLiteral("rfy"), fees::DayRateOf(Money::fromVariant(fields.value(QStringLiteral("月费用")))).toVariant());
    return params;
}

Money refundableTariffTotal(db::Connection& connection)
{
    return Money::fromVariant(connection.scalar(QStringLiteral("select sum([金额]) from [初始费用信息] where [出院退款]<>0")));
}

// The values set here and those from rewrittenValues must together cover kColumns, because the
// statement names a parameter for every entry.
void insertResident(db::Connection& connection, const ResidentSave& save, const QString& contract)
{
    db::Params params = rewrittenValues(save.fields);
    params.insert(QStringLiteral("hth"), contract);
    params.insert(QStringLiteral("zt"), kTrial);
    params.insert(QStringLiteral("yjhj"), refundableTariffTotal(connection).toVariant());
    params.insert(QStringLiteral("blr"), TrimmedText(save.operatorName));
    params.insert(QStringLiteral("cyrq"), QVariant());
    params.insert(QStringLiteral("bz"), QString());
    params.insert(QStringLiteral("lrye"), 0.0);
    // The last payment date starts as the admission date in its stored form, Null when that was
    // left empty, so rewrittenValues must have run before.
    params.insert(QStringLiteral("jfsj"), params.value(QStringLiteral("rzrq")));
    params.insert(QStringLiteral("csf"), 0);
    params.insert(QStringLiteral("sx"), 1);
    params.insert(QStringLiteral("lrqs"), QString());
    QStringList names;
    QStringList values;
    for (const Column& c : kColumns) {
        names.append(QLatin1Char('[') + QString::fromUtf8(c.name) + QLatin1Char(']'));
        values.append(QLatin1Char(':') + QLatin1String(c.param));
    }
    connection.execute(
        QStringLiteral("insert into [老人信息] (%1) values(%2)").arg(names.join(QLatin1Char(',')), values.join(QLatin1Char(','))),
        params);
}

// Leaves [状态] and the other columns not marked `rewritten` untouched; the state change of a
// resident back from holiday is written afterwards by readmit. A contract number that matches no
// row updates nothing.
void updateResident(db::Connection& connection, const ResidentSave& save, const QString& contract)
{
    db::Params params = rewrittenValues(save.fields);
    params.insert(QStringLiteral("hth"), contract);
    QStringList sets;
    for (const Column& c : kColumns) {
        if (c.rewritten)
            sets.append(QStringLiteral("[%1]=:%2").arg(QString::fromUtf8(c.name), QLatin1String(c.param)));
    }
    connection.execute(QStringLiteral("update [老人信息] set %1 where [合同号]=:hth").arg(sets.join(QLatin1Char(','))), params);
}

// A resident back from holiday starts again as a trial stay from today.
void readmit(db::Connection& connection, const QString& contract)
{
    // Read once, so admission and last payment get the same date. This runs after updateResident,
    // and today therefore replaces the admission date the dialog supplied.
    const QString today = sys::dateText(sys::today());
    connection.execute(QStringLiteral("update [老人信息] set [状态]=:zt,[顺序]=:sx,[入住日期]=:rzrq,[出院日期]=:cyrq,"
                                      "[最后缴费时间]=:jfsj,[初始费]=:csf where [合同号]=:hth"),
                       {{QStringLiteral("zt"), kTrial},
                        {QStringLiteral("sx"), 1},
                        {QStringLiteral("rzrq"), today},
                        {QStringLiteral("cyrq"), QVariant()},
                        {QStringLiteral("jfsj"), today},
                        {QStringLiteral("csf"), 0},
                        {QStringLiteral("hth"), contract}});
}

struct Slot {
    bool exists = false; // the room has a row and the number names a slot
    QString state;       // [N床]
    QString occupant;    // [合同N]
};

// Looks up one bed of a room. The beds are columns of the room's row, and column names cannot be
// bound as parameters, so the number goes into the statement text once IsBedNumber has accepted
// it: bed 2 reads [2床] and [合同2]. An unknown room or a text that is no bed number returns a Slot
// with `exists` still false.
Slot readSlot(db::Connection& connection, const QString& room, const QString& bed)
{
    Slot slot;
    if (!IsBedNumber(bed))
        return slot;
    const QString sql = QStringLiteral("select [%1床],[合同%1] from [房间信息] where [房间]=:fj").arg(bed);
    db::Statement& st = connection.statement(sql);
    st.bindAll({{QStringLiteral("fj"), room}});
    if (st.step()) {
        slot.exists = true;
        slot.state = st.columnValue(0).toString();
        slot.occupant = st.columnValue(1).toString();
    }
    st.reset();
    return slot;
}

// Relatives from the working table, each name followed by one space in the summary.
void writeRelatives(db::Connection& connection, const QString& contract)
{
    db::Statement& rows = connection.statement(
        QStringLiteral("select [姓名],[关系],[联系电话],[身份证号],[工作单位],[住址],[备注] from [临时老人亲属] order by rowid"));
    rows.bindAll({});
    // These names follow the order of the select, so params[i] belongs to column i; changing one
    // means changing the other and the 7 in the loop.
    static const char* const params[] = {"xm", "gx", "lxdh", "sfzh", "gzdw", "zz", "bz"};
    // The rows are gathered first and the read is reset before the inserts start, so the statement
    // is not left open across the writes.
    std::vector<db::Params> relatives;
    QString summary;
    while (rows.step()) {
        db::Params p{{QStringLiteral("hth"), contract}};
        for (int i = 0; i < 7; ++i)
            p.insert(QLatin1String(params[i]), rows.columnValue(i).toString());
        summary += rows.columnValue(0).toString() + QLatin1Char(' ');
        relatives.push_back(p);
    }
    rows.reset();
    for (const db::Params& p : relatives)
        connection.execute(QStringLiteral("insert into [老人亲属] ([合同号],[姓名],[关系],[联系电话],[身份证号],"
                                          "[工作单位],[住址],[备注]) values(:hth,:xm,:gx,:lxdh,:sfzh,:gzdw,:zz,:bz)"),
                           p);
    // The resident's row must exist by now, or the summary updates nothing. Names A and B give "A
    // B " with the closing space; no relatives give an empty text that replaces any earlier
    // summary.
    connection.execute(QStringLiteral("update [老人信息] set [老人亲属]=:lrqs where [合同号]=:hth"),
                       {{QStringLiteral("lrqs"), summary}, {QStringLiteral("hth"), contract}});
}

// Every item of the working table, ticked or not.
void writeInitialFees(db::Connection& connection, const QString& contract)
{
    db::Statement& rows = connection.statement(
        QStringLiteral("select [编码],[项目],[出院退款],[金额],[有效],[说明] from [临时初始费] order by rowid"));
    rows.bindAll({});
    std::vector<db::Params> items;
    while (rows.step()) {
        // Both flags are reduced to 0 or 1, so a tick held as -1 is stored as 1.
        items.push_back({{QStringLiteral("hth"), contract},
                         {QStringLiteral("bm"), rows.columnValue(0).toString()},
                         {QStringLiteral("xm"), rows.columnValue(1).toString()},
                         {QStringLiteral("cytk"), rows.columnValue(2).toInt() != 0 ? 1 : 0},
                         {QStringLiteral("je"), Money::fromVariant(rows.columnValue(3)).toVariant()},
                         {QStringLiteral("yx"), rows.columnValue(4).toInt() != 0 ? 1 : 0},
                         {QStringLiteral("sm"), rows.columnValue(5).toString()}});
    }
    rows.reset();
    for (const db::Params& p : items)
        connection.execute(QStringLiteral("insert into [老人初始费] ([合同号],[编码],[项目],[出院退款],[金额],[有效],"
                                          "[说明]) values(:hth,:bm,:xm,:cytk,:je,:yx,:sm)"),
                           p);
}

} // namespace

// Cuts code units up to U+0020 from both ends and keeps inner ones. Unlike QString::trimmed, it
// also removes control characters such as U+0000 but leaves the wide space U+3000. For " 101"
// followed by a tab, `from` stops at 1 and `to` at 4, giving "101"; a blank text yields an empty
// one.
QString TrimmedText(const QString& text)
{
    qsizetype from = 0;
    qsizetype to = text.size();
    while (from < to && text.at(from).unicode() <= 0x20)
        ++from;
    while (to > from && text.at(to - 1).unicode() <= 0x20)
        --to;
    return text.mid(from, to - from);
}

BedCheck CheckBed(db::Connection& connection, const ResidentSave& save)
{
    // The state after the save decides, not the one shown: a resident back from holiday is checked
    // as a trial stay.
    if (BedStateForResident(StateAfterSave(save.adding, save.shownState)).isEmpty())
        return {};
    const QString room = TrimmedText(save.fields.value(QStringLiteral("房间")).toString());
    const QString bed = TrimmedText(save.fields.value(QStringLiteral("床位")).toString());
    // A record kept without a bed number marks no bed when it is saved again.
    if (!save.adding && !IsBedNumber(bed))
        return {};
    const Slot slot = readSlot(connection, room, bed);
    // An empty state counts like a missing bed, so the choice is refused even though the room's
    // row exists.
    if (!slot.exists || slot.state.isEmpty())
        return {BedCheck::Kind::NoSuchBed};
    if (slot.state == kBedFree)
        return {BedCheck::Kind::Available};
    if (slot.state == kBedReserved) {
        // A reserved slot keeps the enquiry number where a contract number would stand. Text that
        // is no number yields 0, and the nonzero test keeps that from matching an unset
        // revokeReservationId. With 57 in the slot, revoking 57 makes the bed available; revoking
        // 0 reports it reserved by enquiry 57.
        const qint64 enquiry = slot.occupant.trimmed().toLongLong();
        if (save.revokeReservationId != 0 && enquiry == save.revokeReservationId)
            return {BedCheck::Kind::Available, enquiry};
        return {BedCheck::Kind::Reserved, enquiry};
    }
    // Only an existing record can already own the slot. Its bed has not been freed at this point,
    // so without this test saving a resident in an unchanged bed would be refused. An empty
    // occupant is accepted only when room and bed both match those the record was opened with.
    if (!save.adding) {
        const bool ownSlot = room == TrimmedText(save.oldRoom) && bed == TrimmedText(save.oldBed);
        if (slot.occupant == TrimmedText(save.contract) || (slot.occupant.isEmpty() && ownSlot))
            return {BedCheck::Kind::Available};
    }
    return {BedCheck::Kind::Taken};
}

QString BedRefusalText(BedCheck::Kind kind)
{
    switch (kind) {
    case BedCheck::Kind::Available:
        return {};
    case BedCheck::Kind::NoSuchBed:
        return QStringLiteral("该房间床位不存在，请选择其它！");
    case BedCheck::Kind::Taken:
    case BedCheck::Kind::Reserved:
        break;
    }
    return QStringLiteral("该房间床位已被其它老人使用，请选择其它！");
}

QString BedStateForResident(const QString& residentState)
{
    static const QStringList holdsNoBed = {QStringLiteral("结算"), QStringLiteral("退住"), QStringLiteral("转院"),
                                           QStringLiteral("死亡"), QStringLiteral("作废")};
    if (holdsNoBed.contains(residentState))
        return {};
    if (residentState == kTrial)
        return kBedTrial;
    // A resident on leave keeps the bed on leave until the return sets it in use.
    if (residentState == kBedOnLeave)
        return kBedOnLeave;
    // Whatever the tests above do not name, an unknown state included, counts as occupying the
    // bed.
    return kBedOccupied;
}

QString StateAfterSave(bool adding, const QString& shownState)
{
    const QString shown = TrimmedText(shownState);
    return adding || shown == kOnHoliday ? kTrial : shown;
}

SaveResult SaveResident(db::Connection& connection, const ResidentSave& save)
{
    // Opened before the contract number is drawn and the bed is read, so both belong to the same
    // transaction as the writes that depend on them.
    db::Transaction transaction(connection);
    const QString shown = TrimmedText(save.shownState);
    SaveResult result;
    result.state = StateAfterSave(save.adding, shown);
    result.contract = save.adding ? NextContractNumber(connection) : TrimmedText(save.contract);

    const QString room = TrimmedText(save.fields.value(QStringLiteral("房间")).toString());
    const QString bed = TrimmedText(save.fields.value(QStringLiteral("床位")).toString());
    const QString bedState = BedStateForResident(result.state);
    result.refusal = BedRefusalText(CheckBed(connection, save).kind);
    // A refusal returns with contract and state already filled in, so a caller must ask saved()
    // rather than look at the contract number.
    if (!result.saved())
        return result;

    if (save.adding) {
        insertResident(connection, save, result.contract);
    } else {
        updateResident(connection, save, result.contract);
        if (shown == kOnHoliday)
            readmit(connection, result.contract);
        const db::Params contract{{QStringLiteral("hth"), result.contract}};
        // writeRelatives and writeInitialFees only insert, so the old rows must go first;
        // otherwise saving again would add relatives and fees a second time.
        connection.execute(QStringLiteral("delete from [老人亲属] where [合同号]=:hth"), contract);
        connection.execute(QStringLiteral("delete from [老人初始费] where [合同号]=:hth"), contract);
        // The old bed is freed before the new one is marked below. In the other order, a resident
        // keeping his bed could have its fresh mark cleared again.
        if (!bedState.isEmpty())
            FreeBedHeldBy(connection, save.oldRoom, save.oldBed, result.contract);
    }
    writeRelatives(connection, result.contract);
    writeInitialFees(connection, result.contract);
    if (save.revokeReservationId != 0)
        connection.execute(QStringLiteral("update [咨询接待] set [预约撤销]=:yyqx where [编号]=:bh"),
                           {{QStringLiteral("yyqx"), 1}, {QStringLiteral("bh"), save.revokeReservationId}});
    if (!bedState.isEmpty())
        SetBedState(connection, room, bed, bedState, result.contract);
    if (save.convertedEnquiryId != 0) {
        connection.execute(QStringLiteral("update [咨询接待] set [状态]=:zt,[入住登记]=:rzdj where [编号]=:bh"),
                           {{QStringLiteral("zt"), kEnquiryAdmitted},
                            {QStringLiteral("rzdj"), sys::dateText(sys::today())},
                            {QStringLiteral("bh"), save.convertedEnquiryId}});
        // Given another bed, the resident no longer holds the one reserved for him.
        EndReservation(connection, save.convertedEnquiryId);
    }
    transaction.commit();
    return result;
}

} // namespace residents
