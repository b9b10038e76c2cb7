/*
 * Tests the settings command behind its permission check, and then the deferred building of the
 * administration windows. Start-up creates each window as an empty shell, and its controls appear
 * when the program first reaches it through its global or shows it. A table describes every window
 * by functions that fetch it unbuilt, use it and inspect it. One loop checks that all are still
 * empty before a second loop builds them, so the order of the two loops matters.
 */
#include "admin/backup.h"
#include "admin/changemm.h"
#include "admin/csfysz.h"
#include "admin/czsz.h"
#include "admin/fjsz.h"
#include "admin/gzrysingle.h"
#include "admin/hljbsz.h"
#include "admin/jdfysz.h"
#include "admin/lcsz.h"
#include "admin/login.h"
#include "admin/lysz.h"
#include "admin/mrtx.h"
#include "admin/relogin.h"
#include "admin/restore.h"
#include "admin/selctdirectory.h"
#include "admin/sjql.h"
#include "admin/sjys.h"
#include "admin/sjzds.h"
#include "admin/tsfysz.h"
#include "admin/userinfo.h"
#include "admin/xjxms.h"
#include "admin/xtjs.h"
#include "admin/xtsz.h"
#include "app/registry.h"
#include "common/ysgc.h"
#include "homedata/session.h"
#include "homedata/wexardm.h"
#include "mainwin/main.h"
#include "platform/db/dataset.h"
#include "platform/widgets/currencyedit.h"
#include "platform/widgets/dateedit.h"
#include "platform/widgets/dbgrid.h"
#include "platform/widgets/picklist.h"
#include "tests/admin/program_fixture.h"
#include "tests/support/scripted_interaction.h"
#include "tests/support/test_database.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeView>
#include <QTreeWidget>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The tool-bar command in the running program: the permission first, then the window.
class SettingsCommand : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Covers two of the four situations tested: 王芳 has the permission and 李明 has a row that
        // refuses it. 赵强 is left out on purpose of both tables here, and 超级用户 needs no row.
        database.exec("insert into [操作人员] ([操作人员],[操作密码]) values ('王芳','x'),('李明','x')");
        database.exec("insert into [工作人员操作权限] ([操作人员],[系统功能类别],[系统功能名称],[操作权限]) values "
                      "('王芳','系统维护','系统设置',1),('李明','系统维护','系统设置',0)");
        database.exec("insert into [楼宇信息] ([楼宇编号],[楼宇名称]) values ('A','东楼')");
    }

    // As fixture members both outlive the ProgramObjects that the test body creates on its stack,
    // so the program is gone before its database file and the script are.
    TestDatabase database;
    ScriptedInteraction script;
};

TEST_F(SettingsCommand, OnlyAnOperatorWithThePermissionGetsTheWindow)
{
    // Built here and not in SetUp(), after the rows above are in place, because the program's
    // windows may read them while they are created.
    ProgramObjects program(database.path(), TestDatabase::kKey);
    const struct {
        QString operatorName;
        bool shown;
    } cases[] = {{"李明", false}, {"赵强", false}, {"王芳", true}, {"超级用户", true}};
    for (const auto& c : cases) {
        script.messages.clear();
        script.shown.clear();
        session::SetCurrentOperator(c.operatorName);
        mainForm->SpeedButton30Click();
        EXPECT_EQ(script.shown, c.shown ? QStringList({"xtszForm"}) : QStringList()) << c.operatorName.toStdString();
        EXPECT_EQ(script.texts(), c.shown ? QStringList() : QStringList({"对不起，您无权进行系统设置操作！"}));
    }
    // By now the window has been opened twice, for 王芳 and for 超级用户, and its first page is in
    // front. The single record is the building 东楼 from SetUp().
    EXPECT_EQ(xtszForm->PageControl1->currentIndex(), 0);
    EXPECT_EQ(wexarDMForm->ADODS_lyxx.recordCount(), 1);
}

// The administration windows of the running program, before and after their first use.
class AdminWindows : public ProgramTest {
protected:
    // One window of the table. The functions are stored and not called while the table is set up,
    // so a window stays untouched until a loop asks for it. control names a child widget that must
    // be missing before the first use and present after it.
    struct Case {
        const char* name;
        std::function<QWidget*()> created; // the window as the start-up created it
        std::function<QWidget*()> used;    // reached as the program reaches it, by its global or by showing it
        const char* control;
        std::function<void(QWidget*)> holds;
    };

    // Reached through its global; `holds` checks the built window.
    template <class Window>
    static Case reached(const char* name, WindowInstance<Window>& instance, const char* control,
                        std::function<void(Window*)> holds)
    {
        // created() hands out the window without building it, while turning the instance into a
        // pointer, as the second lambda does on return, builds it on demand. Capturing the
        // instance by reference avoids that conversion while the table is set up. The downcast is
        // valid because both functions yield the window of this same instance.
        return {name, [&instance] { return static_cast<QWidget*>(instance.created()); },
                [&instance]() -> QWidget* { return instance; }, control, [holds](QWidget* w) { holds(static_cast<Window*>(w)); }};
    }
    // Shown as it is, without its global.
    template <class Window>
    static Case shown(const char* name, WindowInstance<Window>& instance, const char* control, std::function<void(Window*)> holds)
    {
        Case c = reached(name, instance, control, holds);
        // Replaces only the way of use. The pointer comes from created(), so the conversion that
        // would build the window is bypassed, and the building has to come from show(). Events are
        // processed before hide() so that the show takes full effect.
        c.used = [&instance]() -> QWidget* {
            Window* window = instance.created();
            window->show();
            QApplication::processEvents();
            window->hide();
            return window;
        };
        return c;
    }

    static QString text(QWidget* window, const char* button)
    {
        // The search goes by object name and its result is used directly, so the caller must name
        // a button that the built window has.
        return window->findChild<QPushButton*>(QString::fromLatin1(button))->text();
    }
};

TEST_F(AdminWindows, AreCreatedWithoutTheirControlsAndBuildThemOnFirstUse)
{
    // The windows and the data module exist only from here on, so this comes before wexarDMForm is
    // dereferenced and before the table is filled.
    start();
    TwexarDMForm& dm = *wexarDMForm;
    const Case cases[] = {
        reached<TxtszForm>("xtsz", xtszForm, "TreeView2",
                           [&](TxtszForm* w) {
                               // A failed ASSERT leaves only this lambda, not the test, so the
                               // loop goes on to the next window. It stands first because the
                               // lines below reach for page 7, which exists only with eight pages.
                               ASSERT_EQ(w->PageControl1->count(), 8);
                               EXPECT_EQ(w->PageControl1->tabText(7), "系统参数");
                               ASSERT_EQ(w->TreeView2->topLevelItemCount(), kDictionaryCount);
                               EXPECT_EQ(w->TreeView2->topLevelItem(0)->text(0), "本人成分");
                               // Compares addresses: the grid must be bound to the data module's
                               // own dataset, not to another one with the same rows.
                               EXPECT_EQ(w->DBGrid1->dataset(), &dm.ADODS_lyxx);
                               EXPECT_EQ(w->DBGrid3->dataset(), &dm.ADODS_fjxx);
                               EXPECT_EQ(w->DBGrid8->dataset(), &dm.ADODS_brcf);
                               EXPECT_EQ(w->size(), QSize(780, 540));
                           }),
        reached<TlyszForm>("lysz", lyszForm, "Edit1",
                           [](TlyszForm* w) {
                               EXPECT_NE(w->Edit3, nullptr);
                               EXPECT_EQ(text(w, "BitBtn1"), "确定");
                               EXPECT_EQ(text(w, "BitBtn2"), "取消");
                           }),
        reached<TlcszForm>("lcsz", lcszForm, "ComboBox1", [](TlcszForm* w) { EXPECT_NE(w->Edit4, nullptr); }),
        reached<TfjszForm>("fjsz", fjszForm, "CheckBox1",
                           [](TfjszForm* w) {
                               EXPECT_EQ(w->CheckBox1->text(), "保存后继续添加");
                               EXPECT_TRUE(w->CheckBox1->isChecked());
                           }),
        reached<ThljbszForm>("hljbsz", hljbszForm, "CurrencyEdit4", [](ThljbszForm* w) { EXPECT_NE(w->Edit2, nullptr); }),
        reached<TcsfyszForm>("csfysz", csfyszForm, "CheckBox1",
                             [](TcsfyszForm* w) {
                                 EXPECT_EQ(w->CheckBox1->text(), "出院退款");
                                 EXPECT_NE(w->CurrencyEdit1, nullptr);
                                 EXPECT_NE(w->Edit3, nullptr);
                             }),
        reached<TtsfyszForm>("tsfysz", tsfyszForm, "CurrencyEdit1", [](TtsfyszForm* w) { EXPECT_NE(w->Edit3, nullptr); }),
        reached<TjdfyszForm>("jdfysz", jdfyszForm, "DateEdit2", [](TjdfyszForm* w) { EXPECT_NE(w->CurrencyEdit1, nullptr); }),
        reached<TsjzdsForm>("sjzds", sjzdsForm, "Label1", [](TsjzdsForm* w) { EXPECT_EQ(w->Label1->text(), "数据字典"); }),
        reached<TxjxmsForm>("xjxms", xjxmsForm, "ComboBox1",
                            [](TxjxmsForm* w) {
                                // The count is asserted before the items are read, so a missing
                                // entry is reported as a wrong count and not as an empty text.
                                ASSERT_EQ(w->ComboBox1->count(), 2);
                                EXPECT_EQ(w->ComboBox1->itemText(0), "收入");
                                EXPECT_EQ(w->ComboBox1->itemText(1), "支出");
                                EXPECT_EQ(w->Label1->text(), "现金记账项目");
                            }),
        reached<TmrtxForm>("mrtx", mrtxForm, "DBGrid1",
                           [&](TmrtxForm* w) {
                               EXPECT_EQ(w->DBGrid1->dataset(), &dm.ADODS_srtx);
                               EXPECT_EQ(w->DBGrid2->dataset(), &dm.ADODS_lrqfqd);
                               EXPECT_FALSE(w->Image1->pixmap().isNull());
                           }),
        shown<TxtjsForm>("xtjs", xtjsForm, "Memo1",
                         [](TxtjsForm* w) {
                             // This window is used by showing it, so its label and text prove that
                             // show() alone fills in the controls.
                             EXPECT_EQ(w->Label1->text(), "澄岳养老院管理系统介绍");
                             EXPECT_TRUE(w->Memo1->toPlainText().startsWith("\n    澄岳养老院管理系统是"));
                         }),
        reached<TselctdirectoryForm>("selctdirectory", selctdirectoryForm, "ShellTreeView1",
                                     [](TselctdirectoryForm* w) { EXPECT_EQ(w->ShellTreeView1->model(), w->FolderModel); }),
        reached<TczszForm>("czsz", czszForm, "DBGrid2",
                           [&](TczszForm* w) {
                               EXPECT_EQ(w->DBGrid1->dataset(), &dm.ADODS_gzry);
                               EXPECT_EQ(w->DBGrid2->dataset(), &dm.ADOQ_czqx);
                           }),
        reached<TsjysForm>("sjys", sjysForm, "Memo1",
                           [](TsjysForm* w) {
                               EXPECT_EQ(w->BitBtn1->text(), "开始压缩");
                               EXPECT_TRUE(w->Memo1->toPlainText().startsWith("\n    随着输入数据的增多"));
                           }),
        shown<TsjqlForm>("sjql", sjqlForm, "Memo1", [](TsjqlForm* w) { EXPECT_EQ(w->BitBtn1->text(), "开始清理"); }),
        reached<TuserinfoForm>("userinfo", userinfoForm, "Edit5", [](TuserinfoForm* w) { EXPECT_NE(w->Edit1, nullptr); }),
        reached<TbackupForm>("backup", backupForm, "Label2",
                             [](TbackupForm* w) {
                                 EXPECT_EQ(w->Label1->text(), "数据备份");
                                 EXPECT_EQ(w->Label2->text(), "备份路径");
                             }),
        shown<TrestoreForm>("restore", restoreForm, "Label2",
                            [](TrestoreForm* w) {
                                EXPECT_EQ(w->Label2->text(), "恢复文件");
                                EXPECT_EQ(w->BitBtn1->text(), "恢复");
                            }),
        reached<TchangemmForm>("changemm", changemmForm, "Edit3",
                               [](TchangemmForm* w) { EXPECT_EQ(w->Edit3->echoMode(), QLineEdit::Password); }),
        reached<TreloginForm>("relogin", reloginForm, "ComboBox1",
                              [](TreloginForm* w) { EXPECT_EQ(w->BitBtn1->text(), "登录"); }),
        reached<TgzrysingleForm>("gzrysingle", gzrysingleForm, "Edit2",
                                 [](TgzrysingleForm* w) { EXPECT_EQ(w->Edit2->echoMode(), QLineEdit::Password); }),
        reached<TysgcForm>("ysgc", ysgcForm, "Panel1", [](TysgcForm* w) { EXPECT_EQ(w->Panel1->property("tag").toInt(), 99); }),
    };

    // Nothing has used them yet: no controls, only the window as the program names it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Goes through created() only. Using the global here, even just to read the name, would
        // build the window and make the checks below fail.
        QWidget* window = c.created();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->objectName(), QString::fromLatin1(c.name) + "Form");
        // The window is held as a QWidget, and DeferredBuild is a separate base of the same
        // object, so a dynamic_cast is needed to cross from one to the other.
        EXPECT_FALSE(dynamic_cast<ui::DeferredBuild*>(window)->isBuilt());
        EXPECT_EQ(window->findChild<QWidget*>(QString::fromLatin1(c.control)), nullptr);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts only after the first loop has seen every window empty. In a single loop, building
        // one window could go on to build another before that one had been checked.
        QWidget* window = c.used();
        // Building has to fill the window that start-up created. A new object in its place would
        // leave pointers taken earlier on the old one.
        ASSERT_EQ(window, c.created());
        EXPECT_TRUE(dynamic_cast<ui::DeferredBuild*>(window)->isBuilt());
        EXPECT_NE(window->findChild<QWidget*>(QString::fromLatin1(c.control)), nullptr);
        // Comes after used(), because the control members that these checks dereference are set
        // only once the window is built.
        c.holds(window);
    }
}

} // namespace
