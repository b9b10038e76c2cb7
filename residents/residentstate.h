#pragma once

#include <QList>
#include <QString>
#include <QVariant>

namespace db {
class Connection;
}

// The sort number [顺序] that travels with a resident's [状态]: 试住 1, 入住 2,
// 请假 3, 结算 4, 退住 5, 转院 6, 休假 7, 死亡 8, 作废 9; 0 for any other text.
int ResidentStateOrder(const QString& state);

// A further column of [老人信息] written in the same statement as the state.
struct ResidentColumn {
    QString column; // "出院日期"
    QString param;  // "cyrq"
    QVariant value;
};

// Writes the resident's [状态] with its [顺序] (and the further columns) in one
// statement; [状态] is never written without [顺序].
void SetResidentState(db::Connection& connection, const QString& contractNo, const QString& state,
                      const QList<ResidentColumn>& alsoWrite = {});
