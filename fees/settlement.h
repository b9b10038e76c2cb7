#pragma once

#include "platform/system/money.h"

#include <QString>

// What an opener of the settlement dialog hands over besides the lines it has
// written into [临时缴费明细]: the same for the four fee lists (modes 1 to 4)
// and the four fee buttons of the resident page (modes 5 to 8).
struct SettlementHandover {
    int feeMode = 0;      // 1..8
    QString contractNo;   // [合同号]
    QString residentName; // [姓名]
    Money total;          // the sum of the lines
    Money bankBalance;    // [老人余额]
    Money monthlyFee;     // [月费用]: one month of "追加月费用"
    QString settleDate;   // "yyyy-mm-dd"
    QString lastPayTime;  // "yyyy-mm-dd"
};

// One month of fees added by "追加月费用": its line text and the paid-up date after it.
struct AddedMonth {
    QString text;        // "2024年4月份入住费", the line's 说明 and 费用名称
    QString lastPayTime; // "yyyy-mm-01"
};

// In the admission modes (2, 6) LastPayTime stands in the last month charged, so
// the next month is added; in the others it stands in the first month not yet
// charged, which is added.
AddedMonth NextMonthOfFees(int feeMode, const QString& lastPayTime);
