#pragma once

#include <QString>

class QWidget;

namespace ui {

// Gives a control its input-method name: while it has the focus the keyboard
// input is switched to that input method (sys::inputMethods()), and back when
// the focus leaves it. An empty name switches nothing.
void setInputMethodName(QWidget* control, const QString& name);
QString inputMethodName(const QWidget* control);

} // namespace ui
