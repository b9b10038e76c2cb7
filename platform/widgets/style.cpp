/*
 * Gives the application one style sheet and decides for each widget whether its rules apply. An
 * application-wide event filter sets the "skin" property from the widget's tag when it is
 * polished, and again when the tag changes. The sheet's rules match on that property, so a widget
 * tagged 99 keeps the platform's look whether the tag comes early or late.
 */
#include "platform/widgets/style.h"

#include <QApplication>
#include <QEvent>
#include <QStyle>
#include <QWidget>

namespace ui {
namespace {

// Every rule asks for skin="true", which each widget gets when it is polished
// unless its tag is 99: style sheets cannot select "tag is not 99" themselves.
const char* const kSkinProperty = "skin";

const char* const kStyleSheet = R"(
QDialog[skin="true"], QMainWindow[skin="true"] { background-color: #e8eff7; }
QPushButton[skin="true"] {
    background-color: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #fbfdff, stop:1 #d3e2f2);
    border: 1px solid #7f9db9; border-radius: 3px; padding: 3px 12px; min-height: 18px;
}
QPushButton[skin="true"]:hover { background-color: #eaf3fc; }
QPushButton[skin="true"]:pressed { background-color: #c4d7ec; }
QPushButton[skin="true"]:disabled { color: #8d99a6; border-color: #b5c3d1; }
QLineEdit[skin="true"], QPlainTextEdit[skin="true"], QTextEdit[skin="true"] {
    border: 1px solid #7f9db9; background-color: #ffffff; selection-background-color: #3d7bc4;
}
QLineEdit[skin="true"]:disabled, QLineEdit[skin="true"]:read-only { background-color: #f1f4f7; }
QGroupBox[skin="true"] { border: 1px solid #9fb6cd; border-radius: 3px; margin-top: 10px; padding-top: 4px; }
QGroupBox[skin="true"]::title { subcontrol-origin: margin; left: 8px; padding: 0 3px; color: #1d3f66; }
QTabWidget[skin="true"]::pane { border: 1px solid #9fb6cd; }
QStatusBar[skin="true"], QMenuBar[skin="true"] { background-color: #d9e5f2; }
)";

// A widget without a tag reads as 0, so it gets the skin.
bool untagged(const QWidget* w) { return w->property("tag").toInt() != kUnstyledTag; }

void repolish(QWidget* w)
{
    // Qt does not match property selectors again when a property changes, so the style must let go
    // of the widget and take it up anew.
    w->style()->unpolish(w);
    w->style()->polish(w);
    w->update();
}

class SkinMarker final : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::Polish && type != QEvent::DynamicPropertyChange)
            return false;
        if (!watched->isWidgetType())
            return false;
        auto* w = static_cast<QWidget*>(watched);
        if (type == QEvent::Polish) {
            // Before the style reads its rules for the widget.
            w->setProperty(kSkinProperty, untagged(w));
        } else if (static_cast<QDynamicPropertyChangeEvent*>(event)->propertyName() == "tag") {
            // This raises the same event again, but under the name "skin", so the filter does not
            // call itself without end.
            w->setProperty(kSkinProperty, untagged(w));
            repolish(w);
        }
        return false;
    }
};

} // namespace

void applyApplicationStyle(QApplication& app)
{
    static SkinMarker* marker = nullptr;
    // A second call sets the sheet again but adds no second filter; the application owns the
    // marker.
    if (!marker) {
        marker = new SkinMarker(&app);
        app.installEventFilter(marker);
    }
    // Widgets made before this call may have been polished already, so they are marked here,
    // before the sheet is set.
    for (QWidget* w : QApplication::allWidgets())
        w->setProperty(kSkinProperty, untagged(w));
    app.setStyleSheet(QString::fromLatin1(kStyleSheet));
}

void keepPlatformStyle(QWidget* widget) { widget->setProperty("tag", kUnstyledTag); }

} // namespace ui
