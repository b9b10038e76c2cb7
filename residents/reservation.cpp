/*
 * Stores enquiries in [咨询接待] and keeps the bed each one reserves in step with its row. SaveEnquiry
 * writes the row first and then marks the bed with the enquiry's number. DeleteEnquiry and
 * EndReservation read the stored room, bed and revoked flag first, and release the bed only when
 * the row still claims it. The filter functions apply a stricter test to rows a list has already
 * loaded. Saving and deleting open their own transaction, while EndReservation opens none and
 * depends on its caller's.
 */
#include "residents/reservation.h"

#include "admin/facility.h"
#include "platform/db/connection.h"

namespace residents {

namespace {

struct Reservation {
    QString room;
    QString bed;
    bool revoked = false;
};

// An id without a row returns the defaults: an empty room, which both callers take to mean that no
// bed is reserved.
Reservation readReservation(db::Connection& connection, qint64 id)
{
    db::Statement& st =
        connection.statement(QStringLiteral("select [预约房间],[床号],[预约撤销] from [咨询接待] where [编号]=:bh"));
    st.bindAll({{QStringLiteral("bh"), id}});
    Reservation r;
    if (st.step()) {
        r.room = st.columnValue(0).toString();
        r.bed = st.columnValue(1).toString();
        r.revoked = st.columnValue(2).toBool();
    }
    st.reset();
    return r;
}

void revoke(db::Connection& connection, qint64 id)
{
    connection.execute(QStringLiteral("update [咨询接待] set [预约撤销]=:yyqx where [编号]=:bh"),
                       {{QStringLiteral("yyqx"), true}, {QStringLiteral("bh"), id}});
}

// Holds the columns that insert and update have in common. [状态], [入住登记], [接待人] and [预约撤销] are left
// out, so modifying an enquiry keeps their stored values.
db::Params recordParams(const EnquiryRecord& r)
{
    // An empty date is bound as Null, so the column holds a date or Null and not an empty text.
    const QVariant planned = r.plannedAdmission.isEmpty() ? QVariant() : QVariant(r.plannedAdmission);
    return {{QStringLiteral("zxrq"), r.date},     {QStringLiteral("zxr"), r.enquirer},
            {QStringLiteral("gx"), r.relation},   {QStringLiteral("lr"), r.elder},
            {QStringLiteral("xb"), r.sex},        {QStringLiteral("nl"), r.age},
            {QStringLiteral("zlqk"), r.selfCare}, {QStringLiteral("zxfs"), r.way},
            {QStringLiteral("zxyx"), r.intention}, {QStringLiteral("mjqd"), r.channel},
            {QStringLiteral("jhrz"), planned},    {QStringLiteral("yyfj"), r.room},
            {QStringLiteral("ch"), r.bed},        {QStringLiteral("lxfs"), r.contact},
            {QStringLiteral("cf"), r.background}, {QStringLiteral("cs"), r.contacts},
            {QStringLiteral("jtzz"), r.address},  {QStringLiteral("bz"), r.remark},
            {QStringLiteral("ly"), r.building}};
}

} // namespace

// Takes a field lookup so that it can serve as the predicate of a custom filter. Unlike
// DeleteEnquiry and EndReservation it also looks at [状态]: an enquiry already admitted does not
// count, even with a room and no revocation.
bool HoldsReservation(const db::Filter::FieldLookup& enquiry)
{
    return enquiry(QStringLiteral("状态")).toString() == kEnquiryOpen &&
           !enquiry(QStringLiteral("预约房间")).toString().isEmpty() && !enquiry(QStringLiteral("预约撤销")).toBool();
}

db::Filter StandingReservations(const QDate& today)
{
    // The bound is ISO text, like the stored planned date, and its character order is date order:
    // "2024-09-30" sorts before "2024-10-01".
    return db::Filter::atLeast(QStringLiteral("计划入住"), today.toString(Qt::ISODate)) &&
           db::Filter::custom(&HoldsReservation);
}

qint64 SaveEnquiry(db::Connection& connection, const EnquirySave& save)
{
    db::Transaction transaction(connection);
    db::Params params = recordParams(save.record);
    qint64 id = save.id;
    if (save.adding) {
        params.insert(QStringLiteral("zt"), kEnquiryOpen);
        params.insert(QStringLiteral("rzdj"), QVariant());
        params.insert(QStringLiteral("jdr"), save.operatorName);
        params.insert(QStringLiteral("yyqx"), false);
        connection.execute(
            QStringLiteral("insert into [咨询接待] ([状态],[咨询日期],[咨询人],[关系],[老人],[性别],[年龄],[自理情况],"
                           "[咨询方式],[咨询意向],[媒介渠道],[计划入住],[预约房间],[床号],[入住登记],[接待人],[联系方式],"
                           "[成分],[次数],[家庭住址],[备注],[楼宇],[预约撤销]) values (:zt,:zxrq,:zxr,:gx,:lr,:xb,:nl,"
                           ":zlqk,:zxfs,:zxyx,:mjqd,:jhrz,:yyfj,:ch,:rzdj,:jdr,:lxfs,:cf,:cs,:jtzz,:bz,:ly,:yyqx)"),
            params);
        // The new enquiry has the highest number.
        id = connection.scalar(QStringLiteral("select max([编号]) from [咨询接待]")).toLongLong();
    } else {
        params.insert(QStringLiteral("bh"), save.id);
        connection.execute(
            QStringLiteral("update [咨询接待] set [咨询日期]=:zxrq,[咨询人]=:zxr,[关系]=:gx,[老人]=:lr,[性别]=:xb,"
                           "[年龄]=:nl,[自理情况]=:zlqk,[咨询方式]=:zxfs,[咨询意向]=:zxyx,[媒介渠道]=:mjqd,"
                           "[计划入住]=:jhrz,[预约房间]=:yyfj,[床号]=:ch,[联系方式]=:lxfs,[成分]=:cf,[次数]=:cs,"
                           "[家庭住址]=:jtzz,[备注]=:bz,[楼宇]=:ly where [编号]=:bh"),
            params);
    }
    // Has to follow the insert, because the bed is marked with the enquiry's number and a new
    // enquiry has one only from then on.
    if (save.reserve) {
        // The bed being reserved now is the one the other enquiry held: revoked, not freed.
        if (save.takenOver != 0)
            revoke(connection, save.takenOver);
        SetBedState(connection, save.record.room, save.record.bed, kBedReserved, QString::number(id));
    }
    transaction.commit();
    return id;
}

void DeleteEnquiry(db::Connection& connection, qint64 id)
{
    db::Transaction transaction(connection);
    // Read before the delete below, since the row is the only source of the room and bed here.
    const Reservation r = readReservation(connection, id);
    if (!r.room.isEmpty() && !r.revoked)
        ReleaseReservedBed(connection, r.room, r.bed, id);
    connection.execute(QStringLiteral("delete from [咨询接待] where [编号]=:bh"), {{QStringLiteral("bh"), id}});
    transaction.commit();
}

void EndReservation(db::Connection& connection, qint64 id)
{
    const Reservation r = readReservation(connection, id);
    // Also makes a repeated call harmless: the first one sets the flag, the second returns here.
    if (r.room.isEmpty() || r.revoked)
        return;
    ReleaseReservedBed(connection, r.room, r.bed, id);
    // The row keeps its room and bed as a record; only the flag changes, after which
    // HoldsReservation is false for it.
    revoke(connection, id);
}

} // namespace residents
