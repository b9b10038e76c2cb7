#include "app/splash.h"

#include <QApplication>
#include <QPainter>
#include <QScreen>

TsplashForm* splashForm = nullptr;

TsplashForm::TsplashForm(QWidget* parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("splashForm"));
    setAttribute(Qt::WA_QuitOnClose, false);
    setFixedSize(500, 228);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TsplashForm::paintEvent(QPaintEvent*)
{
    // The picture is decoded for each paint rather than kept: the window is
    // painted once (the screen is refreshed from what was painted) and then
    // stays up behind the log-in window.
    QPainter painter(this);
    painter.drawImage(rect(), QImage(QStringLiteral(":/app/images/splash.jpg")));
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
