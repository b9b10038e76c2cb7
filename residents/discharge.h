#pragma once

#include "platform/system/message_icon.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace db {
class Connection;
}

// The first step of a discharge: the record that waits in [办理退住] for the
// discharge settlement. No widgets here; the dialog hands over its values.
struct DischargeRecord {
    QString contractNo;    // [合同号]
    QString name;          // [姓名], trimmed
    QString sex;           // [性别]
    QString date;          // [退住日期], "yyyy-mm-dd"
    QString kind;          // [退住类型]
    QString admissionDate; // [入住日期], "yyyy-mm-dd"
    QString building;      // [楼宇]
    QString room;          // [房间] whose bed is freed
    QString bed;           // [床位], "1".."8"
    QString reason;        // [说明], trimmed
};

// The ways a resident leaves, in the order the dialog offers them.
QStringList DischargeKinds();

// What a refused discharge names: the message, its icon and the input to correct.
struct DischargeRefusal {
    enum class Input { Resident, Reason, Date };
    Input input;
    QString text;
    ui::Icon icon;
};
// The checks of "确定" in their order: a resident, a reason, a real date, and one
// not before the admission.
std::optional<DischargeRefusal> CheckDischarge(const DischargeRecord& record);

// Records the discharge, all or nothing: the record inserted (adding) or its
// date, kind and reason corrected; the resident put into "结算" with the
// discharge date as [出院日期]; and, adding, the bed freed while its slot still
// holds this resident's contract. Throws db::DbError with nothing written.
void SaveDischarge(db::Connection& connection, const DischargeRecord& record, bool adding);
