#pragma once

#include <QString>
#include <QStringList>

// The windows whose text fields take the chosen input method, by objectName.
QStringList inputMethodWindows();
// The controls of one of those windows that take it.
QStringList inputMethodControls(const QString& window);

// Gives `name` as the input-method name to the listed controls of the windows
// that exist, and of those built later; every other control keeps none. Called
// once, at start-up.
void ApplyInputMethod(const QString& name);
