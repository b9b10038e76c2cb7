#pragma once

#include "common/quixpreview.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QList>

// The preview windows on show, oldest first.
inline QList<TQuixPreview*> openPreviews()
{
    QList<TQuixPreview*> out;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* preview = qobject_cast<TQuixPreview*>(window); preview && preview->isVisible())
            out.append(preview);
    return out;
}

// Closes every preview and lets the closed windows go.
inline void closePreviews()
{
    for (TQuixPreview* preview : openPreviews())
        preview->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
