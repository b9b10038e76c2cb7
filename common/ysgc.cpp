/*
 * Shows a small message window while the caller's work blocks the event loop. Scope calls
 * showWaiting when it is created and finish when it is destroyed; the window is only hidden, so it
 * can be used again.
 */
#include "common/ysgc.h"

#include "platform/widgets/style.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

WindowInstance<TysgcForm> ysgcForm;

TysgcForm::TysgcForm(QWidget* parent) : Deferred(parent, Qt::Window | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("ysgcForm"));
    setFixedSize(320, 64);
}

void TysgcForm::buildControls()
{
    Panel1 = new QLabel(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setAlignment(Qt::AlignCenter);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel1->setAutoFillBackground(true);
    QPalette money = Panel1->palette();
    money.setColor(QPalette::Window, QColor(192, 220, 192));
    Panel1->setPalette(money);
    ui::keepPlatformStyle(Panel1); // its money green stays

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Panel1);
}

void TysgcForm::showWaiting(const QString& caption, const QString& text)
{
    // A scope may hold the window itself rather than reach it through ysgcForm.
    ensureBuilt();
    setWindowTitle(caption);
    Panel1->setText(text);
    // A screen area of 1920 by 1040 at the origin puts the window's top left corner at 800, 488.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = rect();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    show();
    raise();
    repaint();
    // Pending window events are handled now, but clicks and keys stay queued, so the user cannot
    // start another action from here.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TysgcForm::finish() { hide(); }

TysgcForm::Scope::Scope(TysgcForm* form, const QString& caption, const QString& text) : form_(form)
{
    if (form_)
        form_->showWaiting(caption, text);
}

// Scopes on one window should not overlap, as the first to end hides it for both.
TysgcForm::Scope::~Scope()
{
    if (form_)
        form_->finish();
}
