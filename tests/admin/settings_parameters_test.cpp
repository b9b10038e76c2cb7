/*
 * Checks the system parameters: the beds allowed per room, the refund days and the daily reminder.
 * save() fills the three fields and presses the save button, and stored() reads the row back as
 * one text, so a test sees at once whether all three were written or none. The bed limit must also
 * reach the session value that other pages use.
 */
#include "homedata/session.h"
#include "tests/admin/settings_fixture.h"

#include <QCheckBox>
#include <QLineEdit>

namespace {

class ParameterSettings : public SettingsWindowTest {
protected:
    void save(const QString& beds, const QString& days, bool reminder)
    {
        xtszForm->Edit2->setText(beds);
        xtszForm->Edit1->setText(days);
        xtszForm->CheckBox1->setChecked(reminder);
        xtszForm->BitBtn11Click();
    }
    // Joined with slashes, for example "6/10/0"; a null in one column would make the whole text
    // null.
    QString stored() { return database.scalar("select [最多床位]||'/'||[退费天数]||'/'||[每日提醒] from [系统参数]").toString(); }
};

TEST_F(ParameterSettings, TheWindowOpensWithTheStoredParameters)
{
    database.exec("update [系统参数] set [最多床位]=5,[退费天数]=7,[每日提醒]=0");
    open();
    EXPECT_EQ(xtszForm->Edit2->text(), "5");
    EXPECT_EQ(xtszForm->Edit1->text(), "7");
    EXPECT_FALSE(xtszForm->CheckBox1->isChecked());
    // The values are copied into the fields, so the dataset need not stay open.
    EXPECT_FALSE(wexarDMForm->ADODS_xtcs.isOpen());
}

TEST_F(ParameterSettings, SavingStoresThemAndSetsTheLimit)
{
    open();
    save("6", "10", false);
    EXPECT_EQ(stored(), "6/10/0");
    EXPECT_EQ(session::MaxBedsPerRoom(), 6);
    EXPECT_EQ(script.texts(), QStringList({"系统参数保存成功！"}));
    EXPECT_EQ(script.lastIcon(), ui::Icon::Warning);

    // Saving here may lower the limit, while adding a room only raises it.
    save("2", "3", true);
    EXPECT_EQ(stored(), "2/3/1");
    EXPECT_EQ(session::MaxBedsPerRoom(), 2);
}

TEST_F(ParameterSettings, EmptyFieldsStoreOne)
{
    open();
    save("", "", true);
    EXPECT_EQ(stored(), "1/1/1");
    // The fields show the 1 that was stored in place of the empty text.
    EXPECT_EQ(xtszForm->Edit2->text(), "1");
    EXPECT_EQ(xtszForm->Edit1->text(), "1");
}

TEST_F(ParameterSettings, BedsPerRoomOutsideOneToEightAreRefused)
{
    open();
    const struct {
        QString beds;
        QString message;
        ui::Icon icon;
    } cases[] = {
        {"0", "房间床位数最少是1！", ui::Icon::Error},
        {"9", "房间床位数最多是8，如有特殊需求请和开发商联系！", ui::Icon::Warning},
    };
    for (const auto& c : cases) {
        script.messages.clear();
        save(c.beds, "3", true);
        EXPECT_EQ(script.texts(), QStringList({c.message}));
        EXPECT_EQ(script.lastIcon(), c.icon);
        // These are the values from before, so a refused save changes neither the row nor the
        // session limit.
        EXPECT_EQ(stored(), "4/3/1");
        EXPECT_EQ(session::MaxBedsPerRoom(), 4);
    }
}

TEST_F(ParameterSettings, TheFieldsTakeDigitsOnly)
{
    open();
    xtszForm->Edit2->clear();
    xtszForm->Edit2->setFocus();
    // insert() passes through the field's input check as typing does, whereas setText() bypasses a
    // validator; "a" and "-" are dropped and "3" remains.
    for (const QString& typed : QStringList{"a", "-", "3"})
        xtszForm->Edit2->insert(typed);
    EXPECT_EQ(xtszForm->Edit2->text(), "3");
}

} // namespace
