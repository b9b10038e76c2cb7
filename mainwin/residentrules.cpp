/*
 * Turns a search text into a filter and a resident's state into the names of the buttons he may
 * use. Both button functions draw on the same name lists, so the enabled names are a subset of the
 * switched ones and a caller can disable the remainder.
 */
#include "mainwin/residentrules.h"

namespace {

// Numbers become object names: 34 gives "SpeedButton34".
QStringList buttons(std::initializer_list<int> numbers)
{
    QStringList names;
    for (int n : numbers)
        names.append(QStringLiteral("SpeedButton%1").arg(n));
    return names;
}

// 备用金缴费, 入住缴费, 费用结算, 办理退住, 退住结款.
const QString kInitialFees = QStringLiteral("SpeedButton1");
const QString kAdmissionPayment = QStringLiteral("SpeedButton2");
const QString kSettlement = QStringLiteral("SpeedButton3");
const QString kDischarge = QStringLiteral("SpeedButton5");
const QString kDischargePayment = QStringLiteral("SpeedButton6");

const QStringList kServiceTab = buttons({34, 35, 36, 37});
const QStringList kLeaveAdd = buttons({8});
const QStringList kLeaveOthers = buttons({9, 10, 11});
const QStringList kNursingTab = buttons({12, 13, 14, 15});
const QStringList kIncidentTab = buttons({16, 17, 20, 21});
const QStringList kCashBookTab = buttons({22, 23, 24, 25});

} // namespace

db::Filter ResidentSearchFilter(const QString& text)
{
    const QString x = text.trimmed();
    if (x.isEmpty())
        return {};
    static const char* const columns[] = {"合同号", "姓名", "护理员", "楼宇", "房间", "身份证号", "户籍", "手机"};
    db::Filter any;
    for (const char* column : columns) {
        const db::Filter one = db::Filter::contains(QString::fromUtf8(column), x);
        // The first column's condition stands alone, because there is nothing yet to join; the
        // other seven are added with "or".
        any = any.isEmpty() ? one : any || one;
    }
    return any;
}

const QStringList& SwitchedResidentButtons()
{
    static const QStringList all = QStringList{kInitialFees, kAdmissionPayment, kSettlement, kDischarge, kDischargePayment}
                                   + kServiceTab + kLeaveAdd + kLeaveOthers + kNursingTab + kIncidentTab + kCashBookTab;
    return all;
}

QStringList ButtonsEnabledInState(const QString& state, bool initialFeesPaid)
{
    const QStringList records = kServiceTab + kNursingTab + kIncidentTab + kCashBookTab;
    if (state == QStringLiteral("试住")) {
        // Unpaid, a 试住 resident gets buttons 1, 2 and 5 plus the sixteen record buttons, 19 in
        // all; once paid, 18.
        QStringList on{kAdmissionPayment, kDischarge};
        if (!initialFeesPaid)
            on.prepend(kInitialFees);
        return on + records;
    }
    if (state == QStringLiteral("入住"))
        return QStringList{kSettlement, kDischarge} + records + kLeaveAdd + kLeaveOthers;
    // No SpeedButton8 here: a resident on leave cannot start another one, but existing leaves stay
    // editable.
    if (state == QStringLiteral("请假"))
        return QStringList{kSettlement} + records + kLeaveOthers;
    if (state == QStringLiteral("结算"))
        return {kDischargePayment};
    return {};
}
