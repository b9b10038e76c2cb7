/*
 * These tests press the buttons of the backup, restore, compaction and clean-up windows and check
 * the message, its icon, the dialog result and the data left behind. A scripted interaction takes
 * the place of message boxes, file choosers and modal dialogs, so a test sets the answers
 * beforehand and reads what was shown afterwards. Success closes a window with an accepted result,
 * while the failures tested leave it unaccepted. The windows that replace or empty the database
 * also emit a signal, which the fixture counts. A second fixture adds a log-in window and reaches
 * the same windows through the main menu, where permissions are checked.
 */
#include "admin/backup.h"
#include "admin/login.h"
#include "admin/maintenance.h"
#include "admin/restore.h"
#include "admin/selctdirectory.h"
#include "admin/sjql.h"
#include "admin/sjys.h"
#include "common/ysgc.h"
#include "homedata/session.h"
#include "homedata/wexardm.h"
#include "mainwin/main.h"
#include "tests/support/scripted_interaction.h"
#include "tests/support/test_database.h"
#include "tests/support/window_globals.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// The windows over a data module connected to a fresh database, with the resident
// page's reset counted.
class MaintenanceWindows : public ::testing::Test {
protected:
    MaintenanceWindows()
    {
        // The windows find each other and the data module through global pointers, which are set
        // here to the fixture's own members.
        windows.point(wexarDMForm, &dm);
        windows.point(mainForm, &main);
        windows.point(backupForm, &backup);
        windows.point(selctdirectoryForm, &picker);
        windows.point(restoreForm, &restore);
        windows.point(sjysForm, &compaction);
        windows.point(sjqlForm, &cleanUp);
        windows.point(ysgcForm, &wait);
        // The tests reach the windows themselves, not through their globals.
        for (ui::DeferredBuild* window :
             std::initializer_list<ui::DeferredBuild*>{&backup, &picker, &restore, &compaction, &cleanUp, &wait})
            window->ensureBuilt();
        // One counter serves all three windows, so a test reads it as the number of signals sent
        // since the fixture was made.
        const auto countReset = [this] { ++pageResets; };
        QObject::connect(&restore, &TrestoreForm::DatabaseReplaced, &restore, countReset);
        QObject::connect(&compaction, &TsjysForm::DatabaseReplaced, &compaction, countReset);
        QObject::connect(&cleanUp, &TsjqlForm::DatabaseReplaced, &cleanUp, countReset);
    }
    QString backupFolder() const { return db.folder() + QStringLiteral("backup"); }
    QString dataFolder() const { return db.folder() + QStringLiteral("data"); }
    int residents() { return dm.mainADOC.scalar(QStringLiteral("select count(*) from [老人信息]")).toInt(); }
    void addResident() { dm.mainADOC.execute(QStringLiteral("insert into [老人信息] ([合同号]) values ('010001')")); }

    // The main window reads the database while it is created.
    bool connect()
    {
        // The fixture's own connection is closed first, so from here on the tests read and write
        // through the data module's connection.
        db.connection.close();
        QDir().mkpath(backupFolder());
        // The global is needed before the connection is made, because the call below is given only
        // a path and a key and no data module.
        wexarDMForm = &dm;
        ConnectDatabase(db.path(), TestDatabase::kKey);
        return true;
    }

    TestDatabase db;
    TwexarDMForm dm;
    // Members are initialised in the order of their declaration, so this runs connect() after the
    // database and the data module exist and before the main window is created. Moving it below
    // the main window would break that.
    bool connected = connect();
    ScriptedInteraction interaction;
    TmainForm main;
    TbackupForm backup;
    TselctdirectoryForm picker;
    TrestoreForm restore;
    TsjysForm compaction;
    TsjqlForm cleanUp;
    TysgcForm wait;
    WindowGlobals windows; // last, so the globals are cleared before the windows go
    int pageResets = 0;
};

TEST_F(MaintenanceWindows, TheirCaptionsAndButtons)
{
    EXPECT_EQ(backup.windowTitle(), "数据备份");
    EXPECT_EQ(backup.Label1->text(), "数据备份");
    EXPECT_EQ(backup.Label2->text(), "备份路径");
    EXPECT_EQ(backup.BitBtn1->text(), "备份");
    EXPECT_EQ(backup.BitBtn2->text(), "选择路径");
    EXPECT_EQ(backup.BitBtn3->text(), "取消");
    EXPECT_EQ(picker.windowTitle(), "硬盘备份路径选择");
    EXPECT_EQ(restore.windowTitle(), "数据恢复");
    EXPECT_EQ(restore.Label2->text(), "恢复文件");
    EXPECT_EQ(restore.BitBtn2->text(), "选择文件");
    EXPECT_EQ(restore.BitBtn1->text(), "恢复");
    EXPECT_EQ(compaction.windowTitle(), "数据压缩");
    EXPECT_EQ(compaction.BitBtn1->text(), "开始压缩");
    EXPECT_TRUE(compaction.Memo1->isReadOnly());
    EXPECT_TRUE(compaction.Memo1->toPlainText().startsWith("\n    随着输入数据的增多"));
    EXPECT_EQ(cleanUp.windowTitle(), "数据清理");
    EXPECT_EQ(cleanUp.BitBtn1->text(), "开始清理");
    EXPECT_TRUE(cleanUp.Memo1->toPlainText().startsWith("\n    系统数据只能清理一次"));
}

TEST_F(MaintenanceWindows, BackupReportsSuccessAndCloses)
{
    backup.Edit1->setText(backupFolder());
    backup.BitBtn1->click();

    EXPECT_EQ(interaction.lastText(), "恭喜，您已经备份数据成功！");
    // Success is reported with the warning icon as well, so the icon alone doesn't tell success
    // from a warning.
    EXPECT_EQ(interaction.lastIcon(), ui::Icon::Warning);
    EXPECT_EQ(backup.result(), QDialog::Accepted);
    EXPECT_TRUE(QFileInfo::exists(backupFolder() + "/wex.pvb"));
}

TEST_F(MaintenanceWindows, ABackupIntoAMissingFolderFailsAndStays)
{
    const QString missing = db.folder() + "nowhere";
    backup.Edit1->setText(missing);
    backup.BitBtn1->click();

    EXPECT_EQ(interaction.lastText(), QStringLiteral("数据备份失败：备份路径“%1”不存在。").arg(missing));
    EXPECT_EQ(interaction.lastIcon(), ui::Icon::Error);
    EXPECT_NE(backup.result(), QDialog::Accepted);
    // A refused backup must not create the folder it was pointed at.
    EXPECT_FALSE(QFileInfo::exists(missing));
}

TEST_F(MaintenanceWindows, TheFolderPickerWritesTheChosenFolderIntoTheBackupWindow)
{
    const QString other = db.folder() + "other";
    QDir().mkpath(other);
    backup.Edit1->setText(backupFolder());
    QString openedOn;
    // This callback runs while the picker would be open and plays the user's part. Its return
    // value becomes the outcome of the modal call, so it passes on the result that the clicked
    // button set.
    interaction.onModal = [&](QDialog* dialog) {
        // Read before anything is selected, so it holds the folder that the picker opened on,
        // taken from the backup window's edit field.
        openedOn = picker.SelectedFolder();
        picker.SelectFolder(other);
        picker.BitBtn1->click();
        return dialog->result();
    };
    backup.BitBtn2->click();

    EXPECT_EQ(interaction.shown, QStringList{"selctdirectoryForm"});
    EXPECT_EQ(openedOn, QDir::cleanPath(backupFolder()));
    EXPECT_EQ(backup.Edit1->text(), QDir::cleanPath(other));
}

TEST_F(MaintenanceWindows, CancellingTheFolderPickerWritesNothing)
{
    backup.Edit1->setText("somewhere");
    interaction.onModal = [&](QDialog* dialog) {
        // A folder is selected before cancelling, which shows that selecting alone doesn't write
        // to the backup window.
        picker.SelectFolder(backupFolder());
        picker.BitBtn2->click();
        return dialog->result();
    };
    backup.BitBtn2->click();
    EXPECT_EQ(backup.Edit1->text(), "somewhere");
}

TEST_F(MaintenanceWindows, ChoosingARestoreFile)
{
    restore.Edit1->setText(backupFolder());
    // The answer that the scripted file chooser gives; an empty one stands for a cancelled choice
    // and must leave the edit field as it was.
    interaction.fileAnswer = backupFolder() + "/wex.pvb";
    restore.BitBtn2->click();
    EXPECT_EQ(restore.Edit1->text(), backupFolder() + "/wex.pvb");

    interaction.fileAnswer.clear(); // cancelled
    restore.Edit1->setText("kept");
    restore.BitBtn2->click();
    EXPECT_EQ(restore.Edit1->text(), "kept");
}

TEST_F(MaintenanceWindows, RestoreNeedsAFileName)
{
    // Blanks alone count as an empty name, and the check comes before the database is touched, so
    // no reset is signalled.
    restore.Edit1->setText("   ");
    restore.BitBtn1->click();
    EXPECT_EQ(interaction.lastText(), "恢复文件名称不能为空！");
    EXPECT_EQ(interaction.lastIcon(), ui::Icon::Error);
    EXPECT_EQ(pageResets, 0);
}

TEST_F(MaintenanceWindows, RestoreBringsTheBackupBackAndClearsTheResidentPage)
{
    // The setting is 6 when the backup is made and 4 afterwards. Reading 6 through the session at
    // the end shows that it follows the restored database rather than a value kept from before.
    dm.mainADOC.execute("update [系统参数] set [最多床位]=6");
    maintenance::backupDatabase(dm.mainADOC, backupFolder());
    dm.mainADOC.execute("update [系统参数] set [最多床位]=4");
    addResident();
    // A dataset is left open on purpose: the restore has to close it, since its rows belong to the
    // database being replaced.
    dm.ADODS_xtcs.open();

    restore.Edit1->setText(backupFolder() + "/wex.pvb");
    restore.BitBtn1->click();

    EXPECT_EQ(interaction.lastText(), "恭喜，您已经恢复数据成功！");
    EXPECT_EQ(interaction.lastIcon(), ui::Icon::Warning);
    EXPECT_EQ(restore.result(), QDialog::Accepted);
    EXPECT_EQ(pageResets, 1);
    EXPECT_EQ(session::MaxBedsPerRoom(), 6);
    EXPECT_FALSE(dm.ADODS_xtcs.isOpen());
    ASSERT_TRUE(dm.mainADOC.isOpen());
    // The resident was added after the backup, so the restore must have removed it.
    EXPECT_EQ(residents(), 0);
}

TEST_F(MaintenanceWindows, RestoreOfAForeignFileChangesNothing)
{
    addResident();
    QFile foreign(backupFolder() + "/foreign.pvb");
    ASSERT_TRUE(foreign.open(QIODevice::WriteOnly));
    // A block of identical letters is no database at all, unlike a damaged backup, yet it gets the
    // same message.
    foreign.write(QByteArray(4096, 'z'));
    foreign.close();

    restore.Edit1->setText(foreign.fileName());
    restore.BitBtn1->click();

    EXPECT_EQ(interaction.lastText(), "所选文件不是本系统的备份文件，或密码不符，不能恢复！");
    EXPECT_EQ(interaction.lastIcon(), ui::Icon::Error);
    EXPECT_NE(restore.result(), QDialog::Accepted);
    EXPECT_EQ(pageResets, 0);
    EXPECT_EQ(residents(), 1);
}

TEST_F(MaintenanceWindows, CompactionShowsTheWaitWindowAndClearsTheResidentPage)
{
    addResident();
    compaction.BitBtn1->click();

    EXPECT_EQ(interaction.lastText(), "恭喜，您已经压缩数据成功！");
    EXPECT_EQ(interaction.lastIcon(), ui::Icon::Warning);
    EXPECT_EQ(compaction.result(), QDialog::Accepted);
    // The wait window is hidden again by now, but its title and text remain and show that it was
    // prepared for this command.
    EXPECT_EQ(wait.windowTitle(), "压缩数据");
    EXPECT_EQ(wait.Panel1->text(), "正在压缩，请稍候......");
    EXPECT_FALSE(wait.isVisible());
    EXPECT_EQ(pageResets, 1);
    EXPECT_EQ(residents(), 1);
    // Only the database itself may remain in the data folder, with no working copy beside it.
    EXPECT_EQ(QDir(dataFolder()).entryList(QDir::Files), QStringList{"wex.pvd"});
}

TEST_F(MaintenanceWindows, AFailedCompactionSaysSoAndStays)
{
    addResident();
    // A folder with something inside occupies the name wex1.pvd, so no file can be created there
    // and a plain file removal can't clear it away. This makes the compaction fail without a
    // second program.
    QDir(dataFolder()).mkpath("wex1.pvd/inside");
    compaction.BitBtn1->click();

    EXPECT_EQ(interaction.lastText(), "压缩失败,可能是其它程序也打开了此数据库，请退出其它程序后再试。");
    EXPECT_EQ(interaction.lastIcon(), ui::Icon::Warning);
    EXPECT_NE(compaction.result(), QDialog::Accepted);
    EXPECT_FALSE(wait.isVisible());
    // After the failure the connection must be usable again, with the old data behind it.
    ASSERT_TRUE(dm.mainADOC.isOpen());
    EXPECT_EQ(residents(), 1);
}

TEST_F(MaintenanceWindows, CleanUpEmptiesTheRecordsAndClearsTheResidentPage)
{
    addResident();
    int resetsWhileWaiting = 0;
    // This second slot counts a signal only if the wait window is visible at that moment. The
    // expected 1 therefore means that the resident page is reset while the wait window still
    // covers the work, not after it.
    QObject::connect(&cleanUp, &TsjqlForm::DatabaseReplaced, &cleanUp, [&] { resetsWhileWaiting += wait.isVisible() ? 1 : 0; });
    cleanUp.BitBtn1->click();

    EXPECT_EQ(interaction.lastText(), "数据清理完毕！");
    EXPECT_EQ(interaction.lastIcon(), ui::Icon::Warning);
    EXPECT_EQ(cleanUp.result(), QDialog::Accepted);
    EXPECT_EQ(resetsWhileWaiting, 1);
    EXPECT_EQ(wait.windowTitle(), "清理数据");
    EXPECT_EQ(wait.Panel1->text(), "正在清理，请稍候......");
    EXPECT_FALSE(wait.isVisible());
    EXPECT_EQ(residents(), 0);
}

TEST_F(MaintenanceWindows, AFailedCleanUpShowsTheDatabasesMessageAndLeavesTheData)
{
    addResident();
    // A temporary trigger exists only for this connection and isn't stored in the database file.
    // It aborts the deletion of any row in this table.
    dm.mainADOC.execute("create temp trigger [stop] before delete on [咨询接待] begin select raise(abort,'磁盘已满'); end");
    // The trigger fires per deleted row, so an empty table would let the clean-up pass. One row of
    // default values is enough to set it off.
    dm.mainADOC.execute("insert into [咨询接待] default values");
    cleanUp.BitBtn1->click();

    EXPECT_TRUE(interaction.lastText().contains("磁盘已满")) << interaction.lastText().toStdString();
    EXPECT_EQ(interaction.lastIcon(), ui::Icon::Error);
    EXPECT_NE(cleanUp.result(), QDialog::Accepted);
    EXPECT_EQ(pageResets, 0);
    EXPECT_FALSE(wait.isVisible());
    // The resident survives even though the failure arises in another table: a clean-up takes
    // effect completely or not at all.
    EXPECT_EQ(residents(), 1);
}

// The menu commands over the same windows, with an operator logged in.
class MaintenanceMenu : public MaintenanceWindows {
protected:
    MaintenanceMenu() { LoginForm = &login; }
    // The body of the destructor runs before the members are destroyed, so the global is cleared
    // while the log-in window still exists.
    ~MaintenanceMenu() override { LoginForm = nullptr; }

    // Adds a permission row for one operator and one function, with the permission switched on.
    void grant(const QString& operatorName, const QString& function)
    {
        dm.mainADOC.execute("insert into [工作人员操作权限] ([操作人员],[系统功能名称],[操作权限]) values (:czry,:gnmc,1)",
                            {{"czry", operatorName}, {"gnmc", function}});
    }

    TLoginForm login;
};

// A menu item's object name, the function name used both in the permission table and in the
// refusal message, and the object name of the dialog it opens.
struct MenuCase {
    const char* item;
    const char* function;
    const char* dialog;
};
const MenuCase kMenuCases[] = {
    {"N46", "数据备份", "backupForm"},
    {"N47", "数据恢复", "restoreForm"},
    {"N48", "数据压缩", "sjysForm"},
    {"N49", "数据清理", "sjqlForm"},
};

TEST_F(MaintenanceMenu, EachCommandChecksItsPermissionBeforeShowingItsWindow)
{
    for (const MenuCase& c : kMenuCases) {
        SCOPED_TRACE(c.item);
        QAction* command = main.MenuItem(c.item);
        ASSERT_NE(command, nullptr);

        // The list is emptied for each case, so that the dialogs of the previous command don't
        // count.
        interaction.shown.clear();
        session::SetCurrentOperator("张三");
        command->trigger();
        EXPECT_EQ(interaction.lastText(), QStringLiteral("对不起，您无权进行%1操作！").arg(c.function));
        EXPECT_EQ(interaction.lastIcon(), ui::Icon::Error);
        EXPECT_TRUE(interaction.shown.isEmpty());

        // The operator isn't set again after the grant, so the command must look the permission up
        // when it is triggered and not when the operator logs in.
        grant("张三", c.function);
        command->trigger();
        EXPECT_EQ(interaction.shown, QStringList{c.dialog});

        // This operator gets no grant from the test and must still be let through. The list then
        // holds the dialog twice, once for each of the two operators.
        session::SetCurrentOperator("超级用户");
        command->trigger();
        EXPECT_EQ(interaction.shown, (QStringList{c.dialog, c.dialog}));
    }
}

TEST_F(MaintenanceMenu, BackupAndRestoreOpenOnTheDefaultFolder)
{
    session::SetCurrentOperator("超级用户");
    // Text left from earlier use must be replaced by the default folder each time the menu opens
    // the windows.
    backup.Edit1->setText("elsewhere");
    restore.Edit1->setText("elsewhere");
    main.MenuItem("N46")->trigger();
    main.MenuItem("N47")->trigger();
    EXPECT_EQ(backup.Edit1->text(), maintenance::defaultBackupFolder());
    EXPECT_EQ(restore.Edit1->text(), maintenance::defaultBackupFolder());
    EXPECT_TRUE(maintenance::defaultBackupFolder().endsWith("/backup"));
}

} // namespace
