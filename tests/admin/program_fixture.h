#pragma once

#include "app/registry.h"
#include "app/splash.h"
#include "homedata/wexardm.h"
#include "tests/support/previews.h"
#include "tests/support/scripted_interaction.h"
#include "tests/support/test_database.h"

#include <gtest/gtest.h>
#include <memory>

// A fresh database with the program's data module and windows over it, and a
// scripted operator. Rows the windows read while they are created (the
// operator list of the log-in window) go in before start().
class ProgramTest : public ::testing::Test {
protected:
    void start() { program = std::make_unique<ProgramObjects>(database.path(), TestDatabase::kKey); }
    void TearDown() override
    {
        // Previews and the splash are windows of their own; the program's end takes them too.
        closePreviews();
        FreeSplash();
        program.reset();
    }

    // An operator row as an older file holds it: the password in plain text.
    void addPlainOperator(const QString& name, const QString& password)
    {
        database.exec(QStringLiteral("insert into [操作人员] ([操作人员],[操作密码]) values (:n,:p)"),
                      {{QStringLiteral("n"), name}, {QStringLiteral("p"), password}});
    }
    void setPermission(const QString& name, const QString& function, bool granted)
    {
        database.exec(QStringLiteral("insert into [工作人员操作权限] ([操作人员],[系统功能类别],[系统功能名称],[操作权限]) "
                                     "values (:n,'',:f,:g)"),
                      {{QStringLiteral("n"), name}, {QStringLiteral("f"), function}, {QStringLiteral("g"), granted ? 1 : 0}});
    }
    QString storedPassword(const QString& name)
    {
        return database
            .scalar(QStringLiteral("select [操作密码] from [操作人员] where [操作人员]=:n"), {{QStringLiteral("n"), name}})
            .toString();
    }
    // Makes the given statement of the program's own connection fail.
    void failOn(const QString& triggerSql) { wexarDMForm->mainADOC.execute(triggerSql); }

    TestDatabase database;
    ScriptedInteraction script;
    std::unique_ptr<ProgramObjects> program;
};
