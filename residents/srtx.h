#pragma once

#include "platform/widgets/window_instance.h"
#include <QDialog>

class QComboBox;
class QPushButton;

namespace ui {
class DBGrid;
}

// "生日提醒": everyone whose birthday falls in the chosen month, residents first,
// then staff, with its printed list. The list is the working table [生日提醒].
class TsrtxForm : public ui::Deferred<QDialog> {
    Q_OBJECT
public:
    explicit TsrtxForm(QWidget* parent = nullptr);

    // The menu command's preparation: the list rebuilt for this month and the
    // month list on it.
    void OpenFromMenu();

    QComboBox* ComboBox1 = nullptr; // "1" to "12"
    QPushButton* BitBtn1 = nullptr; // "统计"
    QPushButton* BitBtn2 = nullptr; // "打印"
    QPushButton* BitBtn4 = nullptr; // "退出"
    ui::DBGrid* DBGrid1 = nullptr;

public slots:
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn4Click();

protected:
    void buildControls() override;
    void done(int result) override;
};

extern WindowInstance<TsrtxForm> srtxForm;
