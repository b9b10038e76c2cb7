/*
 * Tests the dialog in which the operator chooses an input method. The fixture replaces the
 * system's input methods and the INI file, and captures messages, so a test sets up the list,
 * clicks a button and reads the file back. Confirming writes the trimmed choice, cancelling leaves
 * the file alone, and a failed write is reported while the dialog stays open. The list is filled
 * when the controls are built, not when the window is created.
 */
#include "app/registry.h"
#include "app/srf.h"
#include "tests/app/app_fixtures.h"
#include "tests/support/scripted_interaction.h"
#include "tests/support/test_database.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// The replacements register themselves on construction and withdraw on destruction, so they have
// to outlive the forms; as fixture members they do, since each test's form is a local.
class InputMethodDialog : public ::testing::Test {
protected:
    // The blanks around rime are deliberate: the list shows the name as it is, and only the
    // written setting is trimmed.
    InputMethodDialog() { inputMethods.installed = {"xkb:us::eng", "libpinyin", " rime "}; }

    TemporaryIniFile ini;
    RecordingInputMethods inputMethods;
    ScriptedInteraction interaction;
};

TEST_F(InputMethodDialog, ListsTheInstalledInputMethodsWithNothingChosen)
{
    // A setting is already stored, which shows that the dialog does not preselect it.
    ASSERT_TRUE(sys::writeIniText("wexar", "Input", "libpinyin"));
    TsrfForm form;
    // The constructor makes no controls, so ComboBox1 and the labels may be used only after this.
    form.ensureBuilt();
    EXPECT_EQ(form.windowTitle(), "设置输入法");
    EXPECT_EQ(form.Label1->text(), "请选择输入法：");
    EXPECT_EQ(form.Label2->text(), "注：软件重启后输入法设置生效！");
    QStringList items;
    for (int i = 0; i < form.ComboBox1->count(); ++i)
        items.append(form.ComboBox1->itemText(i));
    EXPECT_EQ(items, inputMethods.installed);
    EXPECT_EQ(form.ComboBox1->currentIndex(), -1);
    EXPECT_FALSE(form.ComboBox1->isEditable());
}

TEST_F(InputMethodDialog, ConfirmWritesTheTrimmedChoice)
{
    TsrfForm form;
    form.ensureBuilt();
    // Entry 2 is " rime "; the file must receive "rime".
    form.ComboBox1->setCurrentIndex(2);
    form.BitBtn1->click();

    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(sys::readIniText("wexar", "Input"), "rime");
    // Reads the raw file as well, so section and key are checked independently of readIniText.
    QFile file(ini.path());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(text.contains("[wexar]"));
    EXPECT_TRUE(text.contains("Input=rime"));
}

TEST_F(InputMethodDialog, ConfirmWithoutAChoiceRemovesTheSetting)
{
    ASSERT_TRUE(sys::writeIniText("wexar", "Input", "libpinyin"));
    TsrfForm form;
    form.ensureBuilt();
    form.BitBtn1->click();
    // Reads as empty and not as the given "unset", so the earlier libpinyin has been replaced by
    // an empty value.
    EXPECT_EQ(sys::readIniText("wexar", "Input", "unset"), "");
}

TEST_F(InputMethodDialog, CancelWritesNothing)
{
    TsrfForm form;
    form.ensureBuilt();
    form.ComboBox1->setCurrentIndex(1);
    form.BitBtn2->click();
    EXPECT_EQ(form.result(), QDialog::Rejected);
    // The file is absent from the start, so cancelling must not even create it.
    EXPECT_FALSE(QFileInfo::exists(ini.path()));
}

TEST_F(InputMethodDialog, AnUnwritableIniFileIsReportedAndTheDialogStays)
{
    QTemporaryDir folder;
    // Replaces the path that the fixture set; the fixture's destructor clears it again.
    sys::setIniFilePath(folder.path()); // a folder cannot be written as a file
    TsrfForm form;
    form.ensureBuilt();
    form.ComboBox1->setCurrentIndex(1);
    form.BitBtn1->click();
    EXPECT_EQ(interaction.lastIcon(), ui::Icon::Error);
    EXPECT_TRUE(interaction.lastText().contains(folder.path()));
    // The result must not be Accepted, or the operator would take the choice for saved.
    EXPECT_NE(form.result(), QDialog::Accepted);
}

TEST_F(InputMethodDialog, TheProgramCreatesItWithoutControlsAndItListsTheInputMethodsOnFirstUse)
{
    TestDatabase database;
    ProgramObjects program(database.path(), TestDatabase::kKey);
    TsrfForm* created = srfForm.created();
    ASSERT_NE(created, nullptr);
    EXPECT_FALSE(created->isBuilt());
    EXPECT_EQ(created->findChild<QComboBox*>("ComboBox1"), nullptr);
    // The title is there before the controls are.
    EXPECT_EQ(created->windowTitle(), "设置输入法");

    // Installed after the start, listed all the same.
    inputMethods.installed.append("anthy");
    QStringList items;
    // The first arrow access builds the window and reads the installed names, now including anthy.
    // Had the list been read at creation, it would hold three entries.
    for (int i = 0; i < srfForm->ComboBox1->count(); ++i)
        items.append(srfForm->ComboBox1->itemText(i));
    EXPECT_TRUE(created->isBuilt());
    // Both ways of reaching the window must lead to the same object.
    EXPECT_EQ(created->findChild<QComboBox*>("ComboBox1"), srfForm->ComboBox1);
    EXPECT_EQ(items, QStringList({"xkb:us::eng", "libpinyin", " rime ", "anthy"}));
    EXPECT_EQ(srfForm->ComboBox1->currentIndex(), -1);
    EXPECT_EQ(srfForm->Label2->text(), "注：软件重启后输入法设置生效！");
}

// Here the replacement has no names, so the box stays empty and building the window still
// succeeds.
TEST(NoInputMethods, TheListIsEmpty)
{
    RecordingInputMethods none;
    TsrfForm form;
    form.ensureBuilt();
    EXPECT_EQ(form.ComboBox1->count(), 0);
}

} // namespace
