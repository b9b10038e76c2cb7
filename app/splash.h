#pragma once

#include <QWidget>

// The start-up picture on a borderless window of 500 x 228, centred on the
// screen, from start-up until the operator has logged in.
class TsplashForm : public QWidget {
    Q_OBJECT
public:
    explicit TsplashForm(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

extern TsplashForm* splashForm;

// Creates the splash window and has it on screen, painted, before anything else happens.
void ShowSplash();
// Hides and frees the splash window (the log-in does, once the operator is in);
// nothing when it is gone already.
void FreeSplash();
