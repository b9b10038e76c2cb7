#include "platform/widgets/input_focus.h"

#include "platform/system/inputmethod.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace ui {
namespace {

const char* const kNameProperty = "inputMethodName";

// Switches on focus in; switches back once the focus has settled on a control
// without a name (or outside the program), so moving between named fields
// switches nothing.
class FocusSwitcher final : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn) {
            const QString name = watched->property(kNameProperty).toString();
            if (!name.isEmpty())
                sys::inputMethods().switchTo(name);
        } else if (event->type() == QEvent::FocusOut && !watched->property(kNameProperty).toString().isEmpty()) {
            QMetaObject::invokeMethod(this, &FocusSwitcher::switchBackUnlessNamed, Qt::QueuedConnection);
        }
        return false;
    }

private:
    void switchBackUnlessNamed()
    {
        const QWidget* focus = QApplication::focusWidget();
        if (!focus || inputMethodName(focus).isEmpty())
            sys::inputMethods().switchBack();
    }
};

FocusSwitcher* focusSwitcher()
{
    static FocusSwitcher* switcher = new FocusSwitcher; // lives as long as the program
    return switcher;
}

} // namespace

void setInputMethodName(QWidget* control, const QString& name)
{
    control->setProperty(kNameProperty, name);
    control->installEventFilter(focusSwitcher());
}

QString inputMethodName(const QWidget* control) { return control->property(kNameProperty).toString(); }

} // namespace ui
