#pragma once

#include "platform/widgets/window_instance.h"
#include <QDialog>

class QPushButton;
namespace ui {
class DBGrid;
}

// Operators and their permissions: the list of operators at the left, the
// permission rows of the clicked one at the right, switched by clicks and
// written in one batch when another operator is clicked or the window closes.
class TczszForm : public ui::Deferred<QDialog> {
    Q_OBJECT
public:
    explicit TczszForm(QWidget* parent = nullptr);

    ui::DBGrid* DBGrid1 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;
    ui::DBGrid* DBGrid2 = nullptr;

    // Opens the operators list and the permissions of its current operator.
    void OpenOperators();
    // Reopens the permission rows for the current operator, or none.
    void OpenPermissions();
    // Writes the switched permissions in one batch.
    void SavePermissions();

public slots:
    void DBGrid1CellClick();
    void DBGrid2CellClick(int row, int column);
    void BitBtn1Click();
    void BitBtn2Click();

protected:
    void buildControls() override;
    void done(int result) override;
};

extern WindowInstance<TczszForm> czszForm;

// Deletes the operator's permission rows and then the current row of the
// operators list, all or nothing.
void DeleteCurrentOperator();
