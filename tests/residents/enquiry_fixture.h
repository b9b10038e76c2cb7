#pragma once

#include "residents/xzfj.h"
#include "tests/residents/recordlist_fixture.h"

#include <QStringList>

// The program with one building "东楼": room 101 with two free beds, room 102 with one.
class EnquiryWindowsTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        database.exec("insert into [楼宇信息] ([楼宇编号],[楼宇名称]) values ('01','东楼')");
        database.exec("insert into [楼层信息] ([楼宇编号],[楼层编号],[楼层名称]) values ('01','0101','一层')");
        database.exec("insert into [房间信息] ([楼宇编号],[楼层],[房间],[1床],[2床],[床位数]) "
                      "values ('01','一层','101','空闲','空闲',2)");
        database.exec("insert into [房间信息] ([楼宇编号],[楼层],[房间],[1床],[床位数]) "
                      "values ('01','一层','102','空闲',1)");
    }

    // "state/occupant" of a bed.
    QString bed(const QString& room, int n)
    {
        return database
            .scalar(QStringLiteral("select [%1床] || '/' || [合同%1] from [房间信息] where [房间]=:fj").arg(n),
                    {{"fj", room}})
            .toString();
    }
    void reserveBed(const QString& room, int n, int enquiry)
    {
        database.exec(QStringLiteral("update [房间信息] set [%1床]='预约',[合同%1]=:bh where [房间]=:fj").arg(n),
                      {{"bh", QString::number(enquiry)}, {"fj", room}});
    }
    // An enquiry with the columns that matter here; the others keep their defaults.
    void enquiry(int id, const char* state, const char* elder, const char* date, const char* room = "",
                 const char* bedNumber = "", const QVariant& planned = {}, bool revoked = false)
    {
        database.exec("insert into [咨询接待] ([编号],[状态],[老人],[咨询日期],[预约房间],[床号],[计划入住],[预约撤销],"
                      "[楼宇]) values (:bh,:zt,:lr,:rq,:fj,:ch,:jh,:qx,:ly)",
                      {{"bh", id},
                       {"zt", QString::fromUtf8(state)},
                       {"lr", QString::fromUtf8(elder)},
                       {"rq", date},
                       {"fj", room},
                       {"ch", bedNumber},
                       {"jh", planned},
                       {"qx", revoked},
                       {"ly", *room ? QStringLiteral("东楼") : QString()}});
    }
    QString enquiryText(int id, const char* columns)
    {
        return database
            .scalar(QStringLiteral("select %1 from [咨询接待] where [编号]=:bh").arg(QString::fromUtf8(columns)),
                    {{"bh", id}})
            .toString();
    }
    // One field of every row a dataset shows, in its order.
    static QStringList listed(const db::Dataset& list, const char* field)
    {
        QStringList out;
        for (int row = 0; list.isOpen() && row < list.recordCount(); ++row)
            out.append(list.valueAt(row, QString::fromUtf8(field)).toString());
        return out;
    }
};

// The room picker, when shown, clicks the next of `pickerClicks` (row, grid column;
// bed N is column N + 4) or closes without a click once they run out.
class EnquiryEditorTest : public EnquiryWindowsTest {
protected:
    void SetUp() override
    {
        EnquiryWindowsTest::SetUp();
        for (const char* table : {"与老人关系", "自理情况", "本人成分", "咨询方式", "咨询意向", "媒介渠道"})
            for (const char* item : {"甲项", "乙项"})
                database.exec(QStringLiteral("insert into [%1] ([内容]) values (:nr)").arg(QString::fromUtf8(table)),
                              {{"nr", QString::fromUtf8(item)}});
        script.onShow["xzfjForm"] = [this] {
            if (!pickerClicks.isEmpty()) {
                const auto [row, column] = pickerClicks.takeFirst();
                xzfjForm->DBGrid1CellClick(row, column);
            }
        };
    }

    QList<std::pair<int, int>> pickerClicks;
};
