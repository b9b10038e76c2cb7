#include "platform/system/inputmethod.h"

#include <gtest/gtest.h>

namespace {

using sys::InputFramework;

TEST(InputFrameworkOfTheSession, QtsModuleThenGtksThenXModifiers)
{
    struct Case {
        const char* qt;
        const char* gtk;
        const char* x;
        InputFramework framework;
    };
    const Case cases[] = {
        {"fcitx", "ibus", "@im=ibus", InputFramework::Fcitx5}, {"fcitx5", "", "", InputFramework::Fcitx5},
        {"ibus", "fcitx", "@im=fcitx", InputFramework::IBus},  {"", "IBus", "", InputFramework::IBus},
        {"", "", "@im=fcitx", InputFramework::Fcitx5},         {"xim", "xim", "@im=ibus", InputFramework::IBus},
        {"compose", "", "@im=none", InputFramework::None},     {"", "", "", InputFramework::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sys::namedInputFramework(c.qt, c.gtk, c.x), c.framework) << c.qt << "|" << c.gtk << "|" << c.x;
}

} // namespace
