/*
 * Sends text as fake key presses and releases over an X connection that the object opens and
 * closes itself.
 */
#include "tests/inputdaemons/x_keyboard.h"

#include "tests/inputdaemons/desktop_session.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

XKeyboard::XKeyboard(const QString& display) : display_(XOpenDisplay(display.toLatin1().constData())) {}

XKeyboard::~XKeyboard()
{
    // The connection is null when the display could not be opened.
    if (display_)
        XCloseDisplay(display_);
}

void XKeyboard::type(const QString& text)
{
    for (const QChar c : text) {
        const KeySym symbol = c == QLatin1Char(' ') ? XK_space : XStringToKeysym(QString(c).toLatin1().constData());
        const KeyCode code = XKeysymToKeycode(display_, symbol);
        XTestFakeKeyEvent(display_, code, True, 0);
        XTestFakeKeyEvent(display_, code, False, 0);
        // Waits until the server has handled both events, so the pause starts after the key.
        XSync(display_, False);
        // One key at a time through the daemon, as a person types.
        waitUntil([] { return false; }, 40);
    }
}
