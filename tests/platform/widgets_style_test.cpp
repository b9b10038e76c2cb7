/*
 * Checks by pixel colour that the application style reaches push buttons and spares those whose
 * "tag" property is 99. The fixture applies the style to the shared qApp before each test and
 * clears the style sheet afterwards, so it does not carry over into other tests. Each test shows a
 * dialog and lets events run before it grabs a button.
 */
#include "platform/widgets/style.h"

#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

class WidgetsStyleTest : public ::testing::Test {
protected:
    void SetUp() override { ui::applyApplicationStyle(*qApp); }
    void TearDown() override { qApp->setStyleSheet(QString()); }

    // The colour in the middle of a button, away from its caption.
    static QColor face(QPushButton* button)
    {
        const QImage image = button->grab().toImage();
        return QColor(image.pixel(3, image.height() / 2));
    }
    // A neutral grey has equal red and blue, giving 0, and so falls below the threshold of 12.
    static bool skinned(QColor c) { return c.blue() - c.red() >= 12; } // the skin is blue-grey
};

TEST_F(WidgetsStyleTest, ControlsTakeTheApplicationStyleExceptTag99)
{
    QDialog dialog;
    auto* plain = new QPushButton(QStringLiteral("保存"));
    auto* untouched = new QPushButton(QStringLiteral("退出"));
    // Set before the dialog is shown, so this button is left out from its first painting.
    untouched->setProperty("tag", 99);
    auto* layout = new QHBoxLayout(&dialog);
    layout->addWidget(plain);
    layout->addWidget(untouched);
    dialog.show();
    QApplication::processEvents();
    EXPECT_TRUE(skinned(face(plain)));
    EXPECT_FALSE(skinned(face(untouched)));
}

TEST_F(WidgetsStyleTest, TagSetAfterShowingStillLeavesTheControlOut)
{
    QDialog dialog;
    auto* button = new QPushButton(QStringLiteral("打印"), &dialog);
    dialog.show();
    QApplication::processEvents();
    ASSERT_TRUE(skinned(face(button)));
    ui::keepPlatformStyle(button);
    // The change of tag has to be processed before the next grab, or the old look could still be
    // captured.
    QApplication::processEvents();
    EXPECT_FALSE(skinned(face(button)));
    button->setProperty("tag", 0);
    QApplication::processEvents();
    EXPECT_TRUE(skinned(face(button)));
}

} // namespace
