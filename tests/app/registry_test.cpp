/*
 * Tests how ProgramObjects opens the database and creates the program's windows, and how it takes
 * them away again. The registry's list of windows and the global form pointers are filled while
 * such an object lives and are empty after it. Windows are created without most of their controls,
 * so several tests compare a window before and after its first use. Failed starts must leave
 * neither windows nor a data module behind.
 */
#include "app/registry.h"
#include "homedata/wexardm.h"
#include "platform/db/error.h"
#include "platform/widgets/deferred_window.h"
#include "platform/widgets/style.h"
#include "residents/lfdj.h"
#include "tests/support/test_database.h"

#include <QApplication>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

TEST(Registry, TheLogInWindowIsFirstInTheCreationOrder)
{
    QStringList order = registry::creationOrder();
    ASSERT_FALSE(order.isEmpty());
    EXPECT_EQ(order.first(), "TLoginForm");
    // removeDuplicates returns how many entries it removed, so 0 means that each class is named
    // once. It works in place, hence the copy is not const.
    EXPECT_EQ(order.removeDuplicates(), 0);
}

TEST(Registry, CreatesTheBuiltWindowsOnceInTheCreationOrder)
{
    // The inner block below ends the program's objects while the database still exists, so that
    // the clean-up can be checked after it.
    TestDatabase database;
    {
        ProgramObjects program(database.path(), TestDatabase::kKey);
        ASSERT_NE(wexarDMForm, nullptr);
        EXPECT_TRUE(wexarDMForm->mainADOC.isOpen());

        QStringList created;
        for (QWidget* window : registry::windows()) {
            created.append(QLatin1String(window->metaObject()->className()));
            // Creating a window does not show it.
            EXPECT_FALSE(window->isVisible()) << window->objectName().toStdString();
        }
        EXPECT_EQ(created, registry::builtWindows());
        EXPECT_EQ(registry::firstWindow(), created.isEmpty() ? nullptr : registry::windows().first());

        // Built windows come in the creation order.
        const QStringList order = registry::creationOrder();
        // Starts at -1 so that the first search begins at index 0. Each further search begins
        // behind the previous hit: positions 0 and 2 pass, while a repeated or earlier name is not
        // found, gives -1 and fails.
        qsizetype at = -1;
        for (const QString& name : created) {
            const qsizetype next = order.indexOf(name, at + 1);
            EXPECT_GT(next, at) << name.toStdString();
            at = next;
        }
    }
    // The destructor resets the global pointer as well as the list, so code that runs later sees
    // null and not a dead object.
    EXPECT_EQ(wexarDMForm, nullptr);
    EXPECT_TRUE(registry::windows().isEmpty());
}

// Start-up creates every window, but a window builds its controls only when it
// is first shown or reached through its instance.
TEST(Registry, WindowsBuildTheirControlsOnFirstUse)
{
    TestDatabase database;
    ProgramObjects program(database.path(), TestDatabase::kKey);
    // Counts the windows examined; without the check at the end, a cast that failed for all of
    // them would let the loop pass untested.
    int deferred = 0;
    for (QWidget* window : registry::windows()) {
        // Not each window defers its controls; those without this interface are skipped.
        auto* build = dynamic_cast<ui::DeferredBuild*>(window);
        if (!build)
            continue;
        ++deferred;
        const std::string name = window->objectName().toStdString();
        EXPECT_FALSE(build->isBuilt()) << name;
        const qsizetype before = window->findChildren<QWidget*>().size();
        EXPECT_LE(before, 2) << name; // at most an editor's two buttons
        build->ensureBuilt();
        EXPECT_TRUE(build->isBuilt()) << name;
        // Compared with the count before, since a flag alone would not prove that controls were
        // added.
        EXPECT_GT(window->findChildren<QWidget*>().size(), before) << name;
    }
    EXPECT_GT(deferred, 0);
}

TEST(Registry, ShowingAWindowBuildsItFirst)
{
    TestDatabase database;
    ProgramObjects program(database.path(), TestDatabase::kKey);
    // created() is used because the arrow operator would build the window and spoil the check that
    // it has no grid yet.
    QWidget* list = lfdjForm.created();
    ASSERT_EQ(list->findChild<QWidget*>("DBGrid1"), nullptr);
    list->show();
    EXPECT_NE(list->findChild<QWidget*>("DBGrid1"), nullptr);
    EXPECT_NE(list->findChild<QWidget*>("Edit1"), nullptr);
    list->hide();
}

// Start-up leaves the hidden windows unstyled until they are shown.
TEST(Registry, AWindowShownAfterTheStartWearsTheSkin)
{
    TestDatabase database;
    ui::applyApplicationStyle(*qApp);
    {
        ProgramObjects program(database.path(), TestDatabase::kKey);
        // Handles the events left over from the start while the window is still hidden, so the
        // skin seen later comes from showing it.
        QCoreApplication::processEvents();
        QWidget* list = lfdjForm.created();
        list->show();
        QCoreApplication::processEvents();
        auto* button = list->findChild<QPushButton*>();
        ASSERT_NE(button, nullptr);
        const QImage face = button->grab().toImage();
        // Samples the button's face three pixels from its left edge at half height. A neutral grey
        // would give a blue minus red of 0, so a difference of at least 12 tells the skin from a
        // plain style.
        const QColor middle(face.pixel(3, face.height() / 2));
        EXPECT_GE(middle.blue() - middle.red(), 12) << qPrintable(middle.name()); // the skin is blue-grey
        list->hide();
    }
    // The style sheet belongs to the application and would otherwise stay on for the tests that
    // follow in this process.
    qApp->setStyleSheet(QString());
}

// The folder data does not exist either. A failed start must not create the file, or the next
// start would find an empty database where there was none.
TEST(Registry, AMissingDatabaseFileCreatesNothing)
{
    QTemporaryDir dir;
    const QString path = dir.path() + "/data/wex.pvd";
    EXPECT_THROW(ProgramObjects(path, TestDatabase::kKey), db::DbError);
    EXPECT_EQ(wexarDMForm, nullptr);
    EXPECT_TRUE(registry::windows().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(path));
}

// The file exists and only the key is wrong, so the failure comes from opening it; the data module
// must be gone again afterwards.
TEST(Registry, AWrongPasswordCreatesNoWindow)
{
    TestDatabase database;
    EXPECT_THROW(ProgramObjects(database.path(), "another-key!"), db::DbError);
    EXPECT_EQ(wexarDMForm, nullptr);
    EXPECT_TRUE(registry::windows().isEmpty());
}

} // namespace
