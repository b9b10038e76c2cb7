/*
 * Tests rules that are installed once on the application and then act on dialogs as they are
 * shown, without calls from the dialogs themselves. The first rule picks the field that has the
 * focus, the second widens fixed widths to suit the interface font. Each check therefore shows a
 * dialog, lets events run, and looks at the outcome.
 */
#include "platform/widgets/dialog_rules.h"
#include "platform/widgets/textwidth.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// An edit dialog whose controls were made out of their laid-out order: the
// buttons first, then a read-only field, then the fields of two rows.
class DialogRulesTest : public ::testing::Test {
protected:
    // Reading the grid row by row gives code, kind, name, ok. Creation order is ok, code, name,
    // kind, so a rule that followed it would choose name instead of kind. SetUp runs per test on
    // the same application, so installing repeatedly has to be harmless to these results.
    void SetUp() override
    {
        ui::installDialogRules(*qApp);
        auto* grid = new QGridLayout(&dialog);
        grid->addWidget(code, 0, 0);
        grid->addWidget(name, 1, 1);
        grid->addWidget(kind, 1, 0);
        grid->addWidget(ok, 2, 1);
        code->setReadOnly(true);
    }
    // Processing events lets work queued by the show finish before the focus is read.
    QWidget* focusOnShow()
    {
        dialog.show();
        QApplication::processEvents();
        return dialog.focusWidget();
    }

    // Declared first because the controls below take it as parent while they are initialised; it
    // also deletes them.
    QDialog dialog;
    QPushButton* ok = new QPushButton(QStringLiteral("确定"), &dialog);
    QLineEdit* code = new QLineEdit(&dialog);
    QLineEdit* name = new QLineEdit(&dialog);
    QComboBox* kind = new QComboBox(&dialog);
};

TEST_F(DialogRulesTest, ADialogOpensOnItsFirstWritableFieldAsLaidOut)
{
    EXPECT_EQ(focusOnShow(), kind);
}

TEST_F(DialogRulesTest, AFocusTheWindowChoseIsKept)
{
    name->setFocus();
    EXPECT_EQ(focusOnShow(), name);
}

TEST_F(DialogRulesTest, ShownAgainItStartsFromTheFirstFieldNotFromTheButtonThatClosedIt)
{
    focusOnShow();
    // Stands for closing with the button: the focus is on ok when the dialog hides, and must not
    // be there at the next show.
    ok->setFocus();
    dialog.hide();
    EXPECT_EQ(focusOnShow(), kind);
}

TEST_F(DialogRulesTest, DisabledAndHiddenFieldsAreSkipped)
{
    // Without kind, the next writable field in the row is name.
    kind->setEnabled(false);
    EXPECT_EQ(focusOnShow(), name);
    dialog.hide();
    kind->setEnabled(true);
    kind->hide();
    EXPECT_EQ(focusOnShow(), name);
}

// Widths given for the original's 9-point 宋体 (6-pixel digits) hold their text in any interface font.
TEST_F(DialogRulesTest, FixedWidthsOfFieldsAndDialogsHoldTheirTextInTheInterfaceFont)
{
    const QString date = QStringLiteral("2026-12-26");
    QDialog sized;
    sized.setFixedSize(300, 120);
    auto* edit = new QLineEdit(date, &sized);
    // Ten characters of 6 pixels plus 8 for the frame give 68. The check below takes the same 8
    // off before measuring the text.
    edit->setFixedWidth(10 * 6 + 8);
    auto* picture = new QLabel(&sized);
    picture->setFixedSize(50, 40);
    sized.show();
    QApplication::processEvents();

    EXPECT_GE(edit->width() - 8, edit->fontMetrics().horizontalAdvance(date));
    EXPECT_EQ(sized.width(), ui::scaledWidth(300, sized.font()));
    // Just the width follows the font; the fixed height stays.
    EXPECT_EQ(sized.height(), 120);
    EXPECT_EQ(picture->size(), QSize(50, 40)) << "pictures keep their size";
}

} // namespace
