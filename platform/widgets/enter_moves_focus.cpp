/*
 * Makes Enter act like Tab inside one dialog. install() puts an event filter on the dialog and all
 * widgets below it, and ChildAdded events extend it to widgets created later. A plain Enter is
 * then left to a writable memo, turned into a click on a button, or used by focusNext() to move
 * on.
 */
#include "platform/widgets/enter_moves_focus.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

namespace ui {
namespace {

bool isEnter(const QKeyEvent* key)
{
    // The keypad's Enter carries the keypad modifier, which must not count; Shift+Enter or
    // Ctrl+Enter is not treated as Enter.
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && mods == Qt::NoModifier;
}

// Controls that take Enter themselves: memos start a new line, push buttons press.
bool keepsEnter(QWidget* widget)
{
    // Climbs the parents because the key may arrive at a widget inside the memo. A read-only memo
    // gives Enter up, so the focus moves on from it.
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        if (auto* memo = qobject_cast<QPlainTextEdit*>(w))
            return !memo->isReadOnly();
        if (auto* memo = qobject_cast<QTextEdit*>(w))
            return !memo->isReadOnly();
        if (w->isWindow())
            break;
    }
    // Check boxes and radio buttons are buttons too, but Enter passes over them like fields.
    return qobject_cast<QAbstractButton*>(widget) && !widget->inherits("QCheckBox") && !widget->inherits("QRadioButton");
}

} // namespace

EnterMovesFocus* EnterMovesFocus::install(QWidget* dialog) { return new EnterMovesFocus(dialog); }

EnterMovesFocus::EnterMovesFocus(QWidget* dialog) : QObject(dialog), dialog_(dialog) { watch(dialog); }

void EnterMovesFocus::watch(QObject* object)
{
    if (!object->isWidgetType())
        return;
    object->installEventFilter(this);
    for (QObject* child : object->children())
        watch(child);
}

bool EnterMovesFocus::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ChildAdded) {
        // The child may still be under construction here, so watch() relies on nothing beyond
        // QObject; its own later children announce themselves through the filter just set.
        watch(static_cast<QChildEvent*>(event)->child());
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    // Pop-ups of the dialog's controls (a list's drop-down) are windows of their own.
    if (!widget || widget->window() != dialog_ || !isEnter(static_cast<QKeyEvent*>(event)))
        return false;
    if (keepsEnter(widget)) {
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            // Clicked here because a push button by itself answers to Space, not reliably to
            // Enter.
            button->click();
            return true;
        }
        return false;
    }
    focusNext(widget);
    // Enter is used up even when no other field can take the focus; passed on, it could press the
    // dialog's default button.
    return true;
}

void EnterMovesFocus::focusNext(QWidget* from)
{
    // The walk starts from the proxy, as that is the widget really holding the focus, and ends
    // after one round of the ring.
    QWidget* start = from->focusProxy() ? from->focusProxy() : from;
    for (QWidget* w = start->nextInFocusChain(); w && w != start; w = w->nextInFocusChain()) {
        if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(dialog_) && !w->focusProxy()
            && w->window() == dialog_) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

} // namespace ui
