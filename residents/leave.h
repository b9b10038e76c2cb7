#pragma once

#include <QDate>
#include <QString>
#include <optional>

namespace db {
class Connection;
class Dataset;
} // namespace db

// Resident leave without widgets: the checks of the leave editor, the length of
// a returned leave, and the writes that keep the leave record, the resident's
// state and his bed in agreement.

// [状态] of a leave record: away, returned (settled ones are "已结算").
inline const QString kLeaveAway = QStringLiteral("请假");
inline const QString kLeaveReturned = QStringLiteral("已销假");

// What the editor saves into [老人请假].
struct LeaveRecord {
    QString contractNo; // [合同号]
    QString name;       // [老人]
    QString building;   // [楼宇]
    QString room;       // [房间]
    QString from;       // [报假日期], "yyyy-mm-dd"
    QString to;         // [销假日期], "yyyy-mm-dd"; empty while the resident is away
    QString remark;     // [说明]
};

// Days of a returned leave: the day of leaving and the day of return both count.
int LeaveDays(const QDate& from, const QDate& to);

// A refused save: the message and the input to correct.
struct LeaveRefusal {
    enum class Input { Resident, From, To };
    Input input;
    QString text;
};
// The checks of "确定" in their order. A new leave starts at most 30 days ahead
// and at most 60 days back, both limits included; a return is not before the start.
std::optional<LeaveRefusal> CheckLeave(const LeaveRecord& record, bool adding, const QDate& today);

// Saves the leave, all or nothing: a new one is inserted away, recorded by the
// operator today; a modified one is returned (with its days) when it has a return
// date, away again when not. The resident and the bed his contract holds follow the
// record ("请假"/"请假" while away, "入住"/"使用" once back), but only while he is in
// residence or on leave with no other open leave: a discharged resident, or one
// away on another leave, keeps his state and bed. Throws db::DbError with nothing written.
void SaveLeave(db::Connection& connection, const LeaveRecord& record, bool adding, int recordId,
               const QString& operatorName, const QDate& today);

// Deletes the leave the dataset stands on, all or nothing. An open leave (no
// return date) first takes the resident back into residence and his bed into use,
// under the same rule as SaveLeave. Throws db::DbError with nothing deleted.
void DeleteLeave(db::Dataset& leave);
