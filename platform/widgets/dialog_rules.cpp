/*
 * Applies focus and width rules to the program's windows through one event filter on the
 * application. A widget's Polish event, sent before it is first shown, widens its preset width; a
 * dialog's Show event focuses its first input field, and its Hide event clears the focus so that
 * the next Show chooses afresh. firstInputField() makes that choice from the laid-out positions,
 * not from the tab order.
 */
#include "platform/widgets/dialog_rules.h"

#include "platform/widgets/textwidth.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace ui {
namespace {

// Read-only fields do not count, as nothing can be typed there; a combo box counts whether or not
// its text can be edited.
bool isInputField(const QWidget* w)
{
    if (const auto* edit = qobject_cast<const QLineEdit*>(w))
        return !edit->isReadOnly();
    if (const auto* memo = qobject_cast<const QPlainTextEdit*>(w))
        return !memo->isReadOnly();
    if (const auto* memo = qobject_cast<const QTextEdit*>(w))
        return !memo->isReadOnly();
    if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(w))
        return !spin->isReadOnly();
    return qobject_cast<const QComboBox*>(w) != nullptr;
}

// Controls whose widths are meant to hold text of the interface font.
bool holdsText(const QWidget* w)
{
    if (w->isWindow())
        return qobject_cast<const QDialog*>(w) != nullptr;
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w)
           || qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QAbstractItemView*>(w);
}

void widen(QWidget* w)
{
    if (!holdsText(w))
        return;
    const int minimum = w->minimumWidth();
    // A minimum of 0 means that no width was set, and the layout decides alone.
    if (minimum <= 0)
        return;
    const int wider = scaledWidth(minimum, w->font());
    // Equal minimum and maximum mean a fixed width: with 120 and 120 both limits must move, as
    // raising the minimum alone would not keep it fixed. A dialog with just a minimum width stays
    // as it is.
    if (minimum == w->maximumWidth())
        w->setFixedWidth(wider);
    else if (!w->isWindow())
        w->setMinimumWidth(wider);
}

void focusFirstField(QDialog* dialog)
{
    // A focus set by the window before it was shown takes precedence.
    if (dialog->focusWidget())
        return;
    if (QWidget* field = firstInputField(dialog))
        field->setFocus(Qt::OtherFocusReason);
}

class DialogRules final : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A filter on the application sees the events of every object in its thread, timers and
        // models included.
        if (!watched->isWidgetType())
            return false;
        auto* w = static_cast<QWidget*>(watched);
        switch (event->type()) {
        case QEvent::Polish:
            widen(w);
            break;
        case QEvent::Show:
            // Spontaneous events come from the window system, such as restoring a minimised
            // window, and must not move the operator's focus.
            if (auto* dialog = qobject_cast<QDialog*>(w); dialog && dialog->isWindow() && !event->spontaneous())
                focusFirstField(dialog);
            break;
        case QEvent::Hide:
            // A dialog shown again starts from its first field, not from the
            // button that closed it, unless its opener puts the focus elsewhere.
            if (auto* dialog = qobject_cast<QDialog*>(w); dialog && dialog->isWindow() && !event->spontaneous())
                if (QWidget* focused = dialog->focusWidget())
                    focused->clearFocus();
            break;
        default:
            break;
        }
        // The filter just looks on; returning true would keep the event from the widget.
        return false;
    }
};

} // namespace

QWidget* firstInputField(QDialog* dialog)
{
    // In reading order of the laid-out dialog: the topmost row, in it the leftmost field.
    QWidget* first = nullptr;
    QRect firstPlace;
    // The focus chain is a ring, so the walk ends when it comes back to the dialog.
    for (QWidget* w = dialog->nextInFocusChain(); w && w != dialog; w = w->nextInFocusChain()) {
        // isVisibleTo() also holds while the dialog itself is still hidden. A widget with a focus
        // proxy is passed over, since the focus would land on the proxy.
        if (w->window() != dialog || !(w->focusPolicy() & Qt::TabFocus) || !w->isEnabled() || !w->isVisibleTo(dialog)
            || w->focusProxy() || !isInputField(w))
            continue;
        const QRect place(w->mapTo(dialog, QPoint(0, 0)), w->size());
        // Fields whose heights overlap count as one row: one spanning y 10 to 30 and one spanning
        // 14 to 34 are compared by their left edges, so a slight offset does not decide.
        const bool sameRow = first && place.top() <= firstPlace.bottom() && firstPlace.top() <= place.bottom();
        if (!first || (sameRow ? place.left() < firstPlace.left() : place.top() < firstPlace.top())) {
            first = w;
            firstPlace = place;
        }
    }
    return first;
}

void installDialogRules(QApplication& app)
{
    static DialogRules* rules = nullptr;
    // A second filter object would widen each width twice, so later calls reuse the first.
    if (!rules) {
        rules = new DialogRules(&app);
        app.installEventFilter(rules);
    }
    setWidthsFollowFont(true);
}

} // namespace ui
