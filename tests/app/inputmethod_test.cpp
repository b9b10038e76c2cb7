#include "app/inputmethod.h"
#include "app/registry.h"
#include "tests/support/test_database.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace {

TEST(InputMethodList, NamesWindowsOfTheCreationOrder)
{
    const QStringList order = registry::creationOrder();
    for (const QString& window : inputMethodWindows()) {
        EXPECT_TRUE(order.contains("T" + window)) << window.toStdString();
        EXPECT_FALSE(inputMethodControls(window).isEmpty()) << window.toStdString();
    }
}

TEST(InputMethodList, EveryListedControlExistsInItsBuiltWindow)
{
    TestDatabase database;
    ProgramObjects program(database.path(), TestDatabase::kKey);
    for (QWidget* window : registry::windows())
        for (const QString& control : inputMethodControls(window->objectName()))
            EXPECT_NE(window->findChild<QWidget*>(control), nullptr)
                << window->objectName().toStdString() << "." << control.toStdString();
}

} // namespace
