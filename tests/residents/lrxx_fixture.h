#pragma once

#include "admin/login.h"
#include "app/wiring.h"
#include "homedata/session.h"
#include "homedata/wexardm.h"
#include "mainwin/main.h"
#include "platform/system/clock.h"
#include "residents/lrxx.h"
#include "residents/qsxx.h"
#include "residents/xzfj.h"
#include "tests/support/scripted_interaction.h"
#include "tests/support/test_database.h"
#include "tests/support/window_globals.h"

#include <QDialog>
#include <gtest/gtest.h>

// The data module open on a fresh database, the interaction scripted, the
// resident record dialog with its two helpers, the main window for its bed
// limit and the log-in window for the operator, on a fixed day.
class ResidentWindowsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        sys::setFixedNow(QDateTime(QDate(2024, 3, 15), QTime(9, 30, 5)));
        windows.create(wexarDMForm)->mainADOC.open(database.path(), TestDatabase::kKey);
        windows.create(LoginForm);
        session::SetCurrentOperator(QStringLiteral("超级用户"));
        windows.create(mainForm);
        windows.create(lrxxForm);
        windows.create(qsxxForm);
        windows.create(xzfjForm);
        wiring::ConnectWindows();
    }
    void TearDown() override
    {
        windows.clear();
        sys::setFixedNow({});
    }

    // A building with one floor and rooms 101 (two beds) and 102 (one bed).
    void addRooms()
    {
        database.exec("insert into [楼宇信息] ([楼宇编号],[楼宇名称]) values ('01','东楼')");
        database.exec("insert into [楼层信息] ([楼宇编号],[楼层编号],[楼层名称]) values ('01','0101','一层')");
        database.exec("insert into [房间信息] ([楼宇编号],[楼层],[房间],[1床],[2床],[床位数]) "
                      "values ('01','一层','101','空闲','空闲',2)");
        database.exec("insert into [房间信息] ([楼宇编号],[楼层],[房间],[1床],[床位数]) "
                      "values ('01','一层','102','空闲',1)");
    }
    QString bed(const QString& room, int n)
    {
        return database
            .scalar(QStringLiteral("select [%1床] || '/' || [合同%1] from [房间信息] where [房间]=:fj").arg(n), {{"fj", room}})
            .toString();
    }

    TestDatabase database;
    ScriptedInteraction script;
    WindowGlobals windows;
    std::map<QString, std::function<void()>>& onShow = script.onShow;
};
