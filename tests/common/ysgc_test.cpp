/*
 * Drives a borderless waiting window through building, showing and closing. One test only builds
 * it, one pairs showWaiting() with finish() by hand, and one leaves both to TysgcForm::Scope,
 * which shows the window when constructed and hides it when destroyed.
 */
#include "common/ysgc.h"
#include "platform/widgets/style.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

const QColor kMoneyGreen(192, 220, 192);

TEST(YsgcForm, BorderlessWindowWithOneMoneyGreenPanel)
{
    TysgcForm form;
    form.ensureBuilt();
    EXPECT_EQ(form.objectName(), "ysgcForm");
    EXPECT_TRUE(form.windowFlags() & Qt::FramelessWindowHint);
    auto* panel = form.findChild<QLabel*>(QStringLiteral("Panel1"));
    ASSERT_EQ(panel, form.Panel1);
    EXPECT_EQ(panel->property("tag").toInt(), 99);
}

TEST(YsgcForm, ShownCentredModelessAndPaintedAtOnce)
{
    ui::applyApplicationStyle(*qApp); // the panel keeps its colour under the application style
    TysgcForm form;
    form.showWaiting(QStringLiteral("清理数据"), QStringLiteral("正在清理，请稍候......"));
    EXPECT_TRUE(form.isVisible());
    EXPECT_FALSE(form.isModal());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(form.windowTitle(), "清理数据");
    EXPECT_EQ(form.Panel1->text(), "正在清理，请稍候......");
    EXPECT_EQ(form.Panel1->geometry(), form.rect());
    const QPoint screenCentre = QGuiApplication::primaryScreen()->availableGeometry().center();
    // QRect::center() rounds to whole pixels, so the two centres may differ by one.
    EXPECT_LE((form.geometry().center() - screenCentre).manhattanLength(), 1);
    const QImage image = form.grab().toImage();
    EXPECT_EQ(QColor(image.pixel(6, 6)), kMoneyGreen);
    form.finish();
    EXPECT_FALSE(form.isVisible());
    // The style sheet belongs to the whole application, so it is cleared for the tests that
    // follow. The checks above are EXPECTs, so a failed one still reaches this line.
    qApp->setStyleSheet(QString());
}

TEST(YsgcForm, ScopeClosesTheWindowOnEveryWayOut)
{
    TysgcForm form;
    {
        const TysgcForm::Scope wait(&form, QStringLiteral("压缩数据"), QStringLiteral("正在压缩，请稍候......"));
        EXPECT_TRUE(form.isVisible());
    }
    EXPECT_FALSE(form.isVisible());
    // Stack unwinding destroys the scope before the handler runs, so the window is already hidden
    // when it is checked below.
    try {
        const TysgcForm::Scope wait(&form, QStringLiteral("正在统计"), QStringLiteral("正在统计，请稍候......"));
        throw std::runtime_error("x");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(form.isVisible());
    const TysgcForm::Scope none(nullptr, QStringLiteral("正在统计"), QString()); // no window yet: nothing happens
}

} // namespace
