#include "platform/system/inifile.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class IniFile : public ::testing::Test {
protected:
    IniFile() { sys::setIniFilePath(path()); }
    ~IniFile() override { sys::setIniFilePath({}); }
    QString path() const { return dir.path() + QStringLiteral("/wexar.INI"); }

    QTemporaryDir dir;
};

TEST_F(IniFile, NamesThatWouldMeetAnotherEntryAreRefused)
{
    const struct {
        QString section, key;
    } refused[] = {
        {"a", "b/c"}, {"a/b", "c"}, {"", "k"}, {"k", ""}, {"", ""}, {"a\\b", "c"}, {"a", "b\\c"}, {"/a", "b"}, {"a", "b/"},
    };
    for (const auto& r : refused) {
        EXPECT_FALSE(sys::writeIniText(r.section, r.key, "second")) << r.section.toStdString() << " " << r.key.toStdString();
        EXPECT_FALSE(QFile::exists(path())) << r.section.toStdString() << " " << r.key.toStdString();
    }
    ASSERT_TRUE(sys::writeIniText("a", "b", "first"));
    ASSERT_TRUE(sys::writeIniText("k", "k", "first"));
    for (const auto& r : refused)
        EXPECT_EQ(sys::readIniText(r.section, r.key, "unset"), "unset") << r.section.toStdString() << " " << r.key.toStdString();
    EXPECT_EQ(sys::readIniText("a", "b"), "first");
}

TEST_F(IniFile, EveryEntryReadsBackItsOwnText)
{
    const struct {
        QString section, key, value;
    } entries[] = {
        {"wexar", "Input", "libpinyin"},
        {"wexar", "input", ""},
        {"Wexar", "Input", " lead and trail "},
        {"General", "Input", "a,b, c"},
        {"%57exar", "Input", "\"quoted\""},
        {" wexar", "Input", "@Variant(\\0\\0\\0\\x7f)"},
        {"wexar ", "Input", "@@at"},
        {"[wexar]", "Input", "line\nbreak\r\n"},
        {"wexar", "In put", "tab\there;semi #hash"},
        {"wexar", "Input=", "x=y"},
        {"设置", "输入法", "中文输入法"},
        {"wexar", "%U8F93", "back\\slash \\n"},
        {"wexar", ";Input", QStringLiteral("nul") + QChar(0) + QStringLiteral("end")},
        {"wexar", "#Input", "%41%U4E2D\\x41"},
    };
    for (const auto& e : entries)
        ASSERT_TRUE(sys::writeIniText(e.section, e.key, e.value)) << e.section.toStdString() << " " << e.key.toStdString();
    for (const auto& e : entries)
        EXPECT_EQ(sys::readIniText(e.section, e.key, "unset"), e.value) << e.section.toStdString() << " " << e.key.toStdString();
}

} // namespace
