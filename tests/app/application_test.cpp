#include "app/application.h"
#include "platform/db/error.h"
#include "tests/support/scripted_interaction.h"

#include <gtest/gtest.h>

namespace {

TEST(RunGuarded, ADatabaseErrorIsShownAndTheProgramGoesOn)
{
    ScriptedInteraction script;
    EXPECT_FALSE(RunGuarded([]() -> bool { throw db::DbError("database disk image is malformed"); }));
    ASSERT_EQ(script.messages.size(), 1);
    EXPECT_EQ(script.lastText(), "database disk image is malformed");
    EXPECT_EQ(script.lastIcon(), ui::Icon::Error);
    EXPECT_TRUE(RunGuarded([] { return true; }));
    EXPECT_EQ(script.messages.size(), 1);
}

} // namespace
