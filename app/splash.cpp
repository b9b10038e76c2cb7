#include "app/splash.h"

#include <QApplication>
#include <QPainter>
#include <QScreen>

TsplashForm* splashForm = nullptr;

TsplashForm::TsplashForm(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), picture_(QStringLiteral(":/app/images/splash.jpg"))
{
    setObjectName(QStringLiteral("splashForm"));
    setAttribute(Qt::WA_QuitOnClose, false);
    setFixedSize(500, 228);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TsplashForm::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawPixmap(rect(), picture_);
}

void ShowSplash()
{
    FreeSplash();
    splashForm = new TsplashForm;
    splashForm->show();
    splashForm->repaint();
    // Let the window reach the screen before the database is opened.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void FreeSplash()
{
    delete splashForm;
    splashForm = nullptr;
}
