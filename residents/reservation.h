#pragma once

#include "platform/db/filter.h"

#include <QDate>
#include <QString>

namespace db {
class Connection;
}

// Enquiries and the beds they reserve: what the enquiry list, its editor and the
// admission of an enquiry share. No widgets here.
namespace residents {

inline const QString kEnquiryOpen = QStringLiteral("咨询");
inline const QString kEnquiryAdmitted = QStringLiteral("入住");

// The enquiry row still holds its reserved bed: in "咨询", a room reserved and
// the reservation not revoked.
bool HoldsReservation(const db::Filter::FieldLookup& enquiry);
// "有效预订": the reservations still held whose planned admission is `today` or later.
db::Filter StandingReservations(const QDate& today);

// What the enquiry editor saves; texts as they are to be stored.
struct EnquiryRecord {
    QString date; // [咨询日期], "yyyy-mm-dd"
    QString enquirer;
    QString relation;
    QString elder;
    QString sex;
    QString age;
    QString selfCare;
    QString way;
    QString intention;
    QString channel;
    QString plannedAdmission; // "yyyy-mm-dd"; empty: Null
    QString room;             // [预约房间]
    QString bed;              // [床号]
    QString contact;
    QString background;       // [成分]
    int contacts = 1;         // [次数]
    QString address;
    QString remark;
    QString building;         // [楼宇] of the reserved room
};

struct EnquirySave {
    bool adding = true;
    qint64 id = 0; // modifying: [编号]
    EnquiryRecord record;
    QString operatorName; // [接待人] of a new enquiry
    // The record's room and bed are reserved now for this enquiry.
    bool reserve = false;
    // The enquiry whose reserved bed the operator took over; 0 for none.
    qint64 takenOver = 0;
};

// Inserts or updates the enquiry; when reserving, revokes the enquiry taken over
// and marks the bed "预约" with this enquiry's number. All or nothing; returns
// the enquiry's number. Database errors throw db::DbError.
qint64 SaveEnquiry(db::Connection& connection, const EnquirySave& save);

// Frees the bed the enquiry still reserves (its reservation not revoked), then
// deletes the enquiry. All or nothing.
void DeleteEnquiry(db::Connection& connection, qint64 id);

// The reservation of an enquiry ends with its admission: a bed still reserved
// for it (the resident was given another one) is freed and the reservation marked
// revoked. Runs inside the admission's transaction.
void EndReservation(db::Connection& connection, qint64 id);

} // namespace residents
