/*
 * Checks a discharge and writes it to the database without touching any window. CheckDischarge
 * returns the first refusal it meets, or nothing when the record may be saved. SaveDischarge does
 * not repeat those checks, so its caller must have passed them first. It then changes the
 * discharge record, the resident's state and, for a new discharge, the bed in a single
 * transaction.
 */
#include "residents/discharge.h"

#include "admin/facility.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/system/clock.h"
#include "residents/residentstate.h"

QStringList DischargeKinds()
{
    return {QStringLiteral("退住"), QStringLiteral("转院"), QStringLiteral("休假"), QStringLiteral("死亡")};
}

std::optional<DischargeRefusal> CheckDischarge(const DischargeRecord& record)
{
    using Input = DischargeRefusal::Input;
    if (record.name.trimmed().isEmpty())
        return DischargeRefusal{Input::Resident, QStringLiteral("请选择退住老人！"), ui::Icon::Warning};
    if (record.reason.trimmed().isEmpty())
        return DischargeRefusal{Input::Reason, QStringLiteral("请填写退住原因！"), ui::Icon::Warning};
    // The settlement counts days up to the discharge date: it must be a date, and not before the stay began.
    const QDate date = sys::parseDate(record.date);
    const QDate admission = sys::parseDate(record.admissionDate);
    // The length test demands the full form: "2024-3-5" has 8 characters and is refused,
    // "2024-03-05" has 10 and goes on to the validity test.
    if (record.date.trimmed().size() != 10 || !date.isValid())
        return DischargeRefusal{Input::Date, QStringLiteral("请输入正确的退住日期！"), ui::Icon::Error};
    // Leaving on the day of admission is accepted. A missing or unreadable admission date skips
    // this comparison, so such a resident can still be discharged.
    if (admission.isValid() && date < admission)
        return DischargeRefusal{Input::Date, QStringLiteral("退住日期不能小于入住日期！"), ui::Icon::Error};
    return std::nullopt;
}

void SaveDischarge(db::Connection& connection, const DischargeRecord& record, bool adding)
{
    const QString date = record.date.trimmed();
    // Opened before the first write, so that an exception from a later step leaves before commit()
    // and no part of the discharge stays.
    db::Transaction transaction(connection);
    if (adding) {
        connection.execute(
            QStringLiteral(
                "insert into [办理退住] ([合同号],[姓名],[性别],[退住日期],[退住类型],[入住日期],[楼宇],[房间],[床位],[说明])"
                " values(:hth,:xm,:xb,:tzrq,:tzlx,:rzrq,:ly,:fj,:cw,:sm)"),
            {{QStringLiteral("hth"), record.contractNo},
             {QStringLiteral("xm"), record.name.trimmed()},
             {QStringLiteral("xb"), record.sex},
             {QStringLiteral("tzrq"), date},
             {QStringLiteral("tzlx"), record.kind.trimmed()},
             {QStringLiteral("rzrq"), record.admissionDate.isEmpty() ? QVariant() : QVariant(record.admissionDate)},
             {QStringLiteral("ly"), record.building},
             {QStringLiteral("fj"), record.room},
             {QStringLiteral("cw"), record.bed},
             {QStringLiteral("sm"), record.reason.trimmed()}});
    } else {
        // Found by contract number alone. Name, sex, admission date and bed keep the values stored
        // when the discharge was first recorded.
        connection.execute(
            QStringLiteral("update [办理退住] set [退住日期]=:tzrq,[退住类型]=:tzlx,[说明]=:sm where [合同号]=:hth"),
            {{QStringLiteral("tzrq"), date},
             {QStringLiteral("tzlx"), record.kind.trimmed()},
             {QStringLiteral("sm"), record.reason.trimmed()},
             {QStringLiteral("hth"), record.contractNo}});
    }
    // Runs for a correction too, because a changed discharge date must also reach the resident's
    // [出院日期].
    SetResidentState(connection, record.contractNo, QStringLiteral("结算"),
                     {{QStringLiteral("出院日期"), QStringLiteral("cyrq"), date}});
    // A correction leaves the beds alone: the bed was freed with the first save and may hold
    // someone else by now.
    if (adding)
        FreeBedHeldBy(connection, record.room, record.bed, record.contractNo);
    transaction.commit();
}
