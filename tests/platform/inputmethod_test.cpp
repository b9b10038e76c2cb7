#include "platform/system/inputmethod.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A stand-in for the ibus program that logs its arguments, one call a line,
// each argument followed by '|'.
class FakeIbus {
public:
    explicit FakeIbus(int exitCode = 0)
    {
        QFile script(program());
        script.open(QIODevice::WriteOnly);
        script.write(QStringLiteral("#!/bin/sh\n"
                                    "printf '%s|' \"$@\" >> '%1'; echo >> '%1'\n"
                                    "case \"$1\" in\n"
                                    "  list-engine) printf 'xkb:us::eng\\nlibpinyin\\n' ;;\n"
                                    "  engine) if [ $# -eq 1 ]; then echo xkb:us::eng; fi ;;\n"
                                    "esac\n"
                                    "exit %2\n")
                         .arg(logPath())
                         .arg(exitCode)
                         .toUtf8());
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QString program() const { return dir_.path() + "/ibus"; }
    QString logPath() const { return dir_.path() + "/log"; }
    QStringList calls() const
    {
        QFile log(logPath());
        if (!log.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(log.readAll()).split('\n', Qt::SkipEmptyParts);
    }

private:
    QTemporaryDir dir_;
};

TEST(Ibus, ListsTheEnginesByName)
{
    FakeIbus ibus;
    sys::IbusInputMethods methods(ibus.program());
    EXPECT_EQ(methods.names(), QStringList({"xkb:us::eng", "libpinyin"}));
    EXPECT_EQ(ibus.calls(), QStringList({"list-engine|--name-only|"}));
}

TEST(Ibus, SwitchesOnceAndBackToTheEngineThatWasActive)
{
    FakeIbus ibus;
    sys::IbusInputMethods methods(ibus.program());
    methods.switchTo("libpinyin");
    methods.switchTo("libpinyin");
    methods.switchBack();
    methods.switchBack();
    methods.switchTo("a b'c;x");
    EXPECT_EQ(ibus.calls(), QStringList({"engine|", "engine|libpinyin|", "engine|xkb:us::eng|", "engine|a b'c;x|"}));
}

TEST(Ibus, WithoutIbusOrItsDaemonNothingIsListedOrSwitched)
{
    FakeIbus failing(1);
    sys::IbusInputMethods noDaemon(failing.program());
    EXPECT_TRUE(noDaemon.names().isEmpty());

    sys::IbusInputMethods missing("/nonexistent/ibus");
    EXPECT_TRUE(missing.names().isEmpty());
    missing.switchTo("libpinyin");
    missing.switchBack();
}

TEST(Ibus, ReadsTheGroupedListing)
{
    const QString output = "language: 英语\n  xkb:us::eng - 英语（美国）\nlanguage: 汉语\n  libpinyin - 智能拼音\n";
    EXPECT_EQ(sys::IbusInputMethods::parseEngineList(output), QStringList({"xkb:us::eng", "libpinyin"}));
}

} // namespace
