#pragma once

#include "admin/csfysz.h"
#include "admin/fjsz.h"
#include "admin/hljbsz.h"
#include "admin/jdfysz.h"
#include "admin/lcsz.h"
#include "admin/lysz.h"
#include "admin/sjzds.h"
#include "admin/tsfysz.h"
#include "admin/xjxms.h"
#include "admin/xtsz.h"
#include "app/wiring.h"
#include "homedata/wexardm.h"
#include "mainwin/main.h"
#include "tests/support/scripted_interaction.h"
#include "tests/support/test_database.h"
#include "tests/support/window_globals.h"

#include <gtest/gtest.h>
#include <memory>

// The settings window with its editors over a fresh database, the operator's
// answers scripted. Editors shown modally return at once, so a test opens one
// through its settings button, then fills it and presses its buttons.
class SettingsWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        windows.create(wexarDMForm)->mainADOC.open(database.path(), TestDatabase::kKey);
        windows.create(mainForm);
        windows.create(xtszForm);
        windows.create(sjzdsForm);
        windows.create(xjxmsForm);
        windows.create(lyszForm);
        windows.create(lcszForm);
        windows.create(fjszForm);
        windows.create(hljbszForm);
        windows.create(csfyszForm);
        windows.create(tsfyszForm);
        windows.create(jdfyszForm);
        wiring::ConnectWindows();
    }
    void TearDown() override { windows.clear(); }

    // The window as the main window's command opens it.
    void open() { xtszForm->PrepareSettingsWindow(); }
    // Counts the closings of a dialog from now on.
    std::shared_ptr<int> closings(QDialog* dialog)
    {
        auto count = std::make_shared<int>(0);
        QObject::connect(dialog, &QDialog::finished, dialog, [count] { ++*count; });
        return count;
    }
    // The values of a one-column select, in its order, joined by ",".
    QString joined(const QString& sql) { return database.scalar("select group_concat(v, ',') from (" + sql + ")").toString(); }

    TestDatabase database;
    ScriptedInteraction script;
    WindowGlobals windows;
};
