#pragma once

#include "platform/widgets/window_instance.h"
#include <QDialog>

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;
class QTabWidget;
class QTimer;
class QWidget;

namespace ui {
class DBGrid;
}

// "每日提醒": the birthday list and the arrears list after the log-in, with the
// choice whether later log-ins show them again.
class TmrtxForm : public QDialog {
    Q_OBJECT
public:
    explicit TmrtxForm(QWidget* parent = nullptr);

    // The log-in's showing, once ADODS_srtx and ADODS_lrqfqd hold the rebuilt
    // lists: nothing when both are empty; else the box ticked, the birthdays'
    // page in front (the arrears' when there are no birthdays), shown modally.
    void ShowReminder();

    QFrame* Panel1;
    QLabel* Image1;
    QTabWidget* PageControl1;
    QWidget* TabSheet1;
    QWidget* TabSheet2;
    ui::DBGrid* DBGrid1;
    ui::DBGrid* DBGrid2;
    QCheckBox* CheckBox1;
    QPushButton* BitBtn1;
    QTimer* Timer1;

public slots:
    void BitBtn1Click();
    void Timer1Timer();
    // The housekeeping after a log-in (RunLoginHousekeeping), which shows this
    // window; a database failure is shown.
    void LogInHousekeeping(bool dailyReminder, int refundDays);

protected:
    void done(int result) override;
};

extern WindowInstance<TmrtxForm> mrtxForm;
