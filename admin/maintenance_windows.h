#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace maintenance {

// The backup and restore windows: a fixed window titled like its large caption,
// the path with its caption and the button that chooses it, then the command
// and "取消", which closes the window.
class PathWindow : public QDialog {
    Q_OBJECT
public:
    struct Captions {
        QString title;
        QString path;
        QString choose;
        QString command;
    };
    PathWindow(QWidget* parent, const Captions& captions);

    QLabel* Label1;
    QLabel* Label2;
    QLineEdit* Edit1;
    QPushButton* BitBtn2; // chooses the path
    QPushButton* BitBtn1; // the command
    QPushButton* BitBtn3;

    // Puts the path the window starts on into Edit1.
    void OpenOnPath(const QString& path);

public slots:
    void BitBtn3Click();
};

// The compaction and clean-up windows: a fixed window with the command above a
// read-only note on the tool-tip colour, whose text starts on its second line
// after four blanks.
class NoteWindow : public QDialog {
    Q_OBJECT
public:
    NoteWindow(QWidget* parent, const QString& title, const QString& command, const QString& note);

    QPushButton* BitBtn1;
    QPlainTextEdit* Memo1;
};

} // namespace maintenance
