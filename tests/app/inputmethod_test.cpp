/*
 * Checks the list of controls that receive an input method against the real windows, and that
 * ApplyInputMethod also reaches windows built later. A name in the list that matches no window or
 * control would otherwise go unnoticed.
 */
#include "app/inputmethod.h"
#include "app/registry.h"
#include "platform/widgets/deferred_window.h"
#include "platform/widgets/input_focus.h"
#include "residents/lfdj.h"
#include "tests/support/test_database.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace {

TEST(InputMethodList, NamesWindowsOfTheCreationOrder)
{
    const QStringList order = registry::creationOrder();
    for (const QString& window : inputMethodWindows()) {
        // The creation order holds class names such as TLoginForm, while the list leaves out the
        // leading T.
        EXPECT_TRUE(order.contains("T" + window)) << window.toStdString();
        EXPECT_FALSE(inputMethodControls(window).isEmpty()) << window.toStdString();
    }
}

TEST(InputMethodList, EveryListedControlExistsInItsBuiltWindow)
{
    TestDatabase database;
    ProgramObjects program(database.path(), TestDatabase::kKey);
    for (QWidget* window : registry::windows()) {
        // Controls exist only once a window is built; before that findChild would return null for
        // them.
        ui::ensureBuilt(window);
        for (const QString& control : inputMethodControls(window->objectName()))
            EXPECT_NE(window->findChild<QWidget*>(control), nullptr)
                << window->objectName().toStdString() << "." << control.toStdString();
    }
}

TEST(InputMethodList, AWindowBuiltAfterTheStartGetsTheNameToo)
{
    TestDatabase database;
    ProgramObjects program(database.path(), TestDatabase::kKey);
    ApplyInputMethod(QStringLiteral("五笔输入法"));
    // created() hands out the window without building it, whereas the arrow operator below builds
    // it on first use.
    ASSERT_FALSE(lfdjForm.created()->isBuilt());
    EXPECT_EQ(ui::inputMethodName(lfdjForm->findChild<QWidget*>("Edit1")), QStringLiteral("五笔输入法"));
    EXPECT_EQ(ui::inputMethodName(lfdjForm->findChild<QWidget*>("Edit2")), QStringLiteral("五笔输入法"));
    ApplyInputMethod(QString());
    // An empty name takes the input method away again, on a window that is already built.
    EXPECT_EQ(ui::inputMethodName(lfdjForm->findChild<QWidget*>("Edit1")), QString());
}

} // namespace
