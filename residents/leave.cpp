/*
 * Checks a resident's leave and keeps three things in agreement: the leave record, the resident's
 * state and the state of his bed. CheckLeave only judges the input, and SaveLeave relies on its
 * having passed. SaveLeave and DeleteLeave each wrap their own write and the call to followLeave
 * in one transaction. followLeave decides whether the resident and bed may change at all.
 */
#include "residents/leave.h"

#include "admin/facility.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/db/error.h"
#include "platform/system/clock.h"
#include "residents/residentstate.h"

namespace {

const QString kInResidence = QStringLiteral("入住");
const QString kOnLeave = QStringLiteral("请假");

// A date edit's text as a date; invalid unless it is a whole "yyyy-mm-dd".
QDate typedDate(const QString& text)
{
    const QString t = text.trimmed();
    // "2024-3-5" has 8 characters and gives an invalid date, so a half-typed date is never passed
    // on to the parser.
    return t.size() == 10 ? sys::parseDate(t) : QDate();
}

// Puts the resident and his bed where the leave `leaveId` now leaves them: away,
// or back in residence. Only a resident in residence or on leave with no open
// leave but this one changes, and only the bed his contract holds.
void followLeave(db::Connection& connection, const QString& contractNo, qint64 leaveId, bool away)
{
    db::Dataset resident(&connection);
    resident.setSql(QStringLiteral("select [状态],[房间],[床位] from [老人信息] where [合同号]=:hth"));
    resident.setParam(QStringLiteral("hth"), contractNo);
    resident.open();
    if (resident.isEmpty())
        return;
    const QString state = resident.text(QStringLiteral("状态"));
    // A resident in any other state, such as "结算", keeps it. The leave record itself is still
    // saved or deleted by the caller.
    if (state != kInResidence && state != kOnLeave)
        return;
    // Leaves out the leave being handled, because its row may still read as away at this point.
    // With leaves 7 and 9 open, the return from 7 counts one other and changes nothing; the later
    // return from 9 counts none and brings the resident back.
    const int otherOpen =
        connection
            .scalar(QStringLiteral("select count(*) from [老人请假] where [合同号]=:hth and [状态]=:zt and [编号]<>:bh"),
                    {{QStringLiteral("hth"), contractNo}, {QStringLiteral("zt"), kLeaveAway}, {QStringLiteral("bh"), leaveId}})
            .toInt();
    if (otherOpen > 0)
        return;
    SetResidentState(connection, contractNo, away ? kOnLeave : kInResidence);
    // The contract number goes along so that a bed meanwhile given to another contract is left as
    // it is.
    SetHeldBedState(connection, resident.text(QStringLiteral("房间")), resident.text(QStringLiteral("床位")),
                    away ? kBedOnLeave : kBedOccupied, contractNo);
}

} // namespace

// daysTo() counts the nights between, hence the added one: 1 March to 3 March gives 2 + 1 = 3
// days, and a return on the same day gives 1.
int LeaveDays(const QDate& from, const QDate& to) { return int(from.daysTo(to)) + 1; }

std::optional<LeaveRefusal> CheckLeave(const LeaveRecord& record, bool adding, const QDate& today)
{
    using Input = LeaveRefusal::Input;
    if (record.name.trimmed().isEmpty())
        return LeaveRefusal{Input::Resident, QStringLiteral("请选择请假老人！")};
    // The refund counts days from this date: without one the record would be useless.
    const QDate from = typedDate(record.from);
    if (!from.isValid())
        return LeaveRefusal{Input::From, QStringLiteral("请输入正确的报假日期！")};
    // The limits hold for new leaves only, so an old record can still be corrected or closed
    // months later. With today 10 June, a new leave may start from 11 April to 10 July.
    if (adding) {
        if (from > today.addDays(30))
            return LeaveRefusal{Input::From, QStringLiteral("只能在30天之内预请假！")};
        if (from < today.addDays(-60))
            return LeaveRefusal{Input::From, QStringLiteral("只能在60天之内补假！")};
    }
    // An empty return date is valid and means the resident is still away. A return on the starting
    // day passes as well.
    if (!record.to.trimmed().isEmpty()) {
        const QDate to = typedDate(record.to);
        if (!to.isValid())
            return LeaveRefusal{Input::To, QStringLiteral("请输入正确的销假日期！")};
        if (from > to)
            return LeaveRefusal{Input::To, QStringLiteral("销假日期不能小于请假日期！")};
    }
    return std::nullopt;
}

void SaveLeave(db::Connection& connection, const LeaveRecord& record, bool adding, int recordId,
               const QString& operatorName, const QDate& today)
{
    const QString from = record.from.trimmed();
    db::Transaction transaction(connection);
    if (adding) {
        // A new leave is stored as away whatever record.to holds: no return date, zero days and
        // empty refund fields. The return is entered later by modifying the record.
        connection.execute(
            QStringLiteral("insert into [老人请假] ([合同号],[老人],[状态],[楼宇],[房间],[报假日期],[销假日期],[天数],[天数1],"
                           "[说明],[办理人],[操作日期],[退款日期],[退款单号]) "
                           "values(:hth,:lr,:zt,:ly,:fj,:bjrq,:xjrq,:ts,:ts1,:sm,:blr,:czrq,:tkrq,:tkdh)"),
            {{QStringLiteral("hth"), record.contractNo},
             {QStringLiteral("lr"), record.name.trimmed()},
             {QStringLiteral("zt"), kLeaveAway},
             {QStringLiteral("ly"), record.building},
             {QStringLiteral("fj"), record.room},
             {QStringLiteral("bjrq"), from},
             {QStringLiteral("xjrq"), QVariant()},
             {QStringLiteral("ts"), QString()},
             {QStringLiteral("ts1"), 0},
             {QStringLiteral("sm"), record.remark.trimmed()},
             {QStringLiteral("blr"), operatorName},
             {QStringLiteral("czrq"), sys::dateText(today)},
             {QStringLiteral("tkrq"), QVariant()},
             {QStringLiteral("tkdh"), QString()}});
        // The new row's id must be read straight after the insert, before another insert on this
        // connection replaces it. followLeave needs it to leave this row out of its count.
        followLeave(connection, record.contractNo, connection.lastInsertRowId(), true);
    } else {
        const QString to = record.to.trimmed();
        // The return date alone decides the state. Clearing it on a returned leave sets the record
        // back to away, empties the days and sends the resident on leave again where followLeave
        // allows it.
        const bool returned = !to.isEmpty();
        const int days = returned ? LeaveDays(typedDate(from), typedDate(to)) : 0;
        connection.execute(
            QStringLiteral("update [老人请假] set [状态]=:zt,[报假日期]=:bjrq,[销假日期]=:xjrq,[天数]=:ts,[天数1]=:ts1,"
                           "[说明]=:sm where [编号]=:bh"),
            {{QStringLiteral("zt"), returned ? kLeaveReturned : kLeaveAway},
             {QStringLiteral("bjrq"), from},
             {QStringLiteral("xjrq"), returned ? QVariant(to) : QVariant()},
             {QStringLiteral("ts"), returned ? QString::number(days) : QString()},
             {QStringLiteral("ts1"), days},
             {QStringLiteral("sm"), record.remark.trimmed()},
             {QStringLiteral("bh"), recordId}});
        followLeave(connection, record.contractNo, recordId, !returned);
    }
    transaction.commit();
}

void DeleteLeave(db::Dataset& leave)
{
    // Taken from the dataset itself, so the row's removal and the changes to resident and bed
    // share one transaction.
    db::Connection& connection = *leave.connection();
    try {
        db::Transaction transaction(connection);
        // A leave with a return date brought the resident back when it was saved, so only an open
        // one needs this. It runs before remove(), while the row's fields can still be read.
        if (leave.text(QStringLiteral("销假日期")).trimmed().isEmpty())
            followLeave(connection, leave.text(QStringLiteral("合同号")),
                        leave.value(QStringLiteral("编号")).toLongLong(), false);
        leave.remove();
        transaction.commit();
    } catch (const db::DbError&) {
        // A refused commit leaves the row in the table though it has left the dataset.
        leave.reopen();
        // The transaction object lives inside the try block and has ended before the dataset is
        // reopened here. The caller still receives the error and can report it.
        throw;
    }
}
