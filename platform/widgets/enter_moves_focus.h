#pragma once

#include <QObject>

class QWidget;

namespace ui {

// In edit dialogs Enter moves the focus to the next control in tab order and
// is swallowed, so a default button is not pressed from an edit. A multi-line
// text (a memo) keeps Enter for its new line, and a focused push button is
// pressed by it.
class EnterMovesFocus : public QObject {
    Q_OBJECT
public:
    // Watches the dialog and every control it holds now or later; owned by the dialog.
    static EnterMovesFocus* install(QWidget* dialog);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit EnterMovesFocus(QWidget* dialog);
    void watch(QObject* object);
    void focusNext(QWidget* from);

    QWidget* dialog_;
};

} // namespace ui
