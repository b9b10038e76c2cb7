/*
 * Starts the program's objects on a test database for each test and takes them down again. SetUp()
 * fixes the clock before the program is made, so anything that reads the date while starting
 * already sees the fixed day. Derived fixtures call it before creating windows, and destroy those
 * windows before calling TearDown().
 */
#pragma once

#include "admin/login.h"
#include "app/registry.h"
#include "homedata/session.h"
#include "homedata/wexardm.h"
#include "platform/report/pdf.h"
#include "platform/report/preview_control.h"
#include "platform/system/clock.h"
#include "tests/platform/report_pdftext.h"
#include "tests/residents/report_fixture.h"
#include "tests/support/scripted_interaction.h"
#include "tests/support/test_database.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

// The running program on a fresh database, on 2024-05-17, with the super user
// logged in and every message scripted.
class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        sys::setFixedNow(QDateTime(QDate(2024, 5, 17), QTime(9, 30, 0)));
        program = std::make_unique<ProgramObjects>(database.path(), TestDatabase::kKey);
        session::SetCurrentOperator(QStringLiteral("超级用户"));
    }
    void TearDown() override
    {
        // Previews are closed while the program objects still exist.
        closePreviews();
        program.reset();
        sys::setFixedNow(QDateTime());
    }

    // An operator who holds only the functions given.
    void logInWith(const QString& name, const QStringList& functions)
    {
        // Being logged in is just the session's current operator, so no password is involved.
        database.exec("insert into [操作人员] ([操作人员]) values (:n)", {{"n", name}});
        for (const QString& function : functions)
            database.exec("insert into [工作人员操作权限] ([操作人员],[系统功能名称],[操作权限]) values (:n,:f,1)",
                          {{"n", name}, {"f", function}});
        session::SetCurrentOperator(name);
    }

    // The one preview on show, as pdftotext reads it.
    QString previewedText()
    {
        const auto previews = openPreviews();
        // Anything but one preview gives an empty text, so a check for expected words fails
        // instead of the call crashing.
        if (previews.size() != 1)
            return QString();
        const QString file = files.path() + QStringLiteral("/preview.pdf");
        rep::writePdf(*previews.first()->QRPreview1->pages(), file);
        return pdfText(file);
    }

    // Declared first and so destroyed last, after the program that works on its path.
    TestDatabase database;
    std::unique_ptr<ProgramObjects> program;
    ScriptedInteraction script;
    QTemporaryDir files;
};
