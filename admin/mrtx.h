#pragma once

#include "platform/widgets/window_instance.h"
#include <QDialog>
#include <optional>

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
class TmrtxForm : public ui::Deferred<QDialog> {
    Q_OBJECT
public:
    explicit TmrtxForm(QWidget* parent = nullptr);

    // The log-in's showing, once ADODS_srtx and ADODS_lrqfqd hold the rebuilt
    // lists: nothing when both are empty; else the box ticked, the birthdays'
    // page in front (the arrears' when there are no birthdays), shown modally.
    void ShowReminder();

    QFrame* Panel1 = nullptr;
    QLabel* Image1 = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheet1 = nullptr;
    QWidget* TabSheet2 = nullptr;
    ui::DBGrid* DBGrid1 = nullptr;
    ui::DBGrid* DBGrid2 = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QTimer* Timer1 = nullptr;

public slots:
    void BitBtn1Click();
    void Timer1Timer();
    // The housekeeping after a log-in (RunLoginHousekeeping), then this window
    // when the reminder is due; a database failure is shown.
    void LogInHousekeeping(bool dailyReminder, int refundDays);

protected:
    void done(int result) override;
    void buildControls() override;

private:
    // The blink of the picture while it is not built yet: unset before the first tick.
    std::optional<bool> pictureHidden_;
};

extern WindowInstance<TmrtxForm> mrtxForm;
