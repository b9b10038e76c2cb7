#pragma once

#include <QDialog>

class QLineEdit;
class QToolButton;

namespace ui {
class DBGrid;
}

// "老人欠费清单": what every resident in residence or on leave owes today, one row
// per charge, searched as the operator types and printed. It only reads.
class TlrqfqdForm : public QDialog {
    Q_OBJECT
public:
    explicit TlrqfqdForm(QWidget* parent = nullptr);

    // The menu command's preparation: the list rebuilt under the wait window and
    // the hourglass, for the refund threshold of [系统参数]; the search emptied.
    void OpenFromMenu();

    QToolButton* SpeedButton1; // 打印
    QToolButton* SpeedButton3; // 退出
    QLineEdit* Edit1;
    ui::DBGrid* DBGrid1;

public slots:
    void SpeedButton1Click();
    void SpeedButton3Click();
    void Edit1Change();

protected:
    void done(int result) override;
};

extern TlrqfqdForm* lrqfqdForm;
