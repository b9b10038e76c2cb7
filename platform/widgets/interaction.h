#pragma once

#include "platform/system/message_icon.h"

#include <QString>
#include <QStringList>

class QDialog;
class QFileDialog;
class QWidget;

namespace ui {

// The one seam through which the program talks to the operator modally: message
// boxes, questions, modal dialogs, file and folder pickers. The real one shows
// Qt dialogs titled "提示信息" (a question may name its own); tests install a scripted one.
class Interaction {
public:
    virtual ~Interaction() = default;
    virtual void message(const QString& text, Icon icon) = 0;
    // OK/Cancel question under its title: true for OK.
    virtual bool question(const QString& text, const QString& title) = 0;
    // Shows a dialog modally; returns its result code.
    virtual int showModal(QDialog* dialog) = 0;
    // Runs a modeless window until it closes (the print preview); returns at once in tests.
    virtual void waitUntilClosed(QWidget* window) = 0;
    // Empty when the operator cancels.
    virtual QString openFileName(const QString& caption, const QString& folder, const QString& filter) = 0;
    virtual QString existingFolder(const QString& caption, const QString& folder) = 0;
    // Opens a file with the desktop's program for it (the manual in the browser).
    virtual void openDocument(const QString& path);
};

Interaction& interaction();
// Replaces the seam (tests); nullptr restores the real one. Not owned.
void setInteraction(Interaction* replacement);

// Qt's own file dialogs (the pickers above, the print dialog's file) show sizes,
// folders and modification times in Chinese and fit their columns to what they
// show, whatever the desktop's language. Installed with the real seam; the
// function does it for one dialog.
void installChineseFileDialogs();
void showFileDialogTheChineseWay(QFileDialog* dialog);

// The shorthands every window uses.
inline void showError(const QString& text) { interaction().message(text, Icon::Error); }
inline void showWarning(const QString& text) { interaction().message(text, Icon::Warning); }
inline void showInformation(const QString& text) { interaction().message(text, Icon::Information); }
// The title of every message box of the system, unless a question names its own.
inline const char* const kMessageTitle = "提示信息";

inline bool ask(const QString& text, const QString& title = QString::fromUtf8(kMessageTitle))
{
    return interaction().question(text, title);
}
inline int showModal(QDialog* dialog) { return interaction().showModal(dialog); }

} // namespace ui
