#pragma once

#include "platform/widgets/deferred_window.h"

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace maintenance {

// The backup and restore windows: a fixed window titled like its large caption,
// the path with its caption and the button that chooses it, then the command
// and "取消", which closes the window. Its controls are built on first use; a
// window connects its own buttons in buildControls(), after the base's.
class PathWindow : public ui::Deferred<QDialog> {
    Q_OBJECT
public:
    struct Captions {
        QString title;
        QString path;
        QString choose;
        QString command;
    };
    PathWindow(QWidget* parent, const Captions& captions);

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QPushButton* BitBtn2 = nullptr; // chooses the path
    QPushButton* BitBtn1 = nullptr; // the command
    QPushButton* BitBtn3 = nullptr;

    // Puts the path the window starts on into Edit1.
    void OpenOnPath(const QString& path);

public slots:
    void BitBtn3Click();

protected:
    void buildControls() override;

private:
    Captions captions_;
};

// The compaction and clean-up windows: a fixed window with the command above a
// read-only note on the tool-tip colour, whose text starts on its second line
// after four blanks. Built on first use, like the path windows.
class NoteWindow : public ui::Deferred<QDialog> {
    Q_OBJECT
public:
    NoteWindow(QWidget* parent, const QString& title, const QString& command, const QString& note);

    QPushButton* BitBtn1 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;

protected:
    void buildControls() override;

private:
    QString command_;
    QString note_;
};

} // namespace maintenance
