/*
 * Lists the birthdays of a chosen month and prints them. RebuildBirthdayList prepares the data for
 * a month, and the grid shows it through a dataset owned by the data module. Opening from the menu
 * starts with the current month, and the first button rebuilds the list for another. The dataset
 * outlives the window, so closing the window closes it explicitly.
 */
#include "residents/srtx.h"

#include "admin/housekeeping.h"
#include "homedata/wexardm.h"
#include "platform/db/error.h"
#include "platform/system/clock.h"
#include "platform/widgets/dbgrid.h"
#include "platform/widgets/dialog_parts.h"
#include "platform/widgets/interaction.h"
#include "residents/srtxreport.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

WindowInstance<TsrtxForm> srtxForm;

// Sets only the frame; the control pointers are assigned in buildControls.
TsrtxForm::TsrtxForm(QWidget* parent) : Deferred(parent)
{
    setObjectName(QStringLiteral("srtxForm"));
    setWindowTitle(QStringLiteral("生日提醒"));
    ui::setFixedBorder(this);
    setFixedSize(650, 446);
}

void TsrtxForm::buildControls()
{
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    for (int month = 1; month <= 12; ++month)
        ComboBox1->addItem(QString::number(month));
    ComboBox1->setFixedWidth(70);
    BitBtn1 = ui::createButton(QStringLiteral("统计"), QStringLiteral("BitBtn1"), this);
    BitBtn2 = ui::createButton(QStringLiteral("打印"), QStringLiteral("BitBtn2"), this);
    BitBtn4 = ui::createButton(QStringLiteral("退出"), QStringLiteral("BitBtn4"), this);

    DBGrid1 = new ui::DBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setDataset(&wexarDMForm->ADODS_srtx);
    // The first column is hidden; the other five take 5 x 120 = 600 of the window's fixed 650
    // pixels.
    DBGrid1->setColumnLayout({ui::GridColumn::hide(), 120, 120, 120, 120, 120});

    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setFixedHeight(48);
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(12, 0, 12, 0);
    row->addWidget(new QLabel(QStringLiteral("月份："), panel));
    row->addWidget(ComboBox1);
    row->addSpacing(24);
    row->addWidget(BitBtn1);
    row->addWidget(BitBtn2);
    row->addWidget(BitBtn4);
    row->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(panel);
    layout->addWidget(DBGrid1, 1);

    connect(BitBtn1, &QPushButton::clicked, this, &TsrtxForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TsrtxForm::BitBtn2Click);
    connect(BitBtn4, &QPushButton::clicked, this, &TsrtxForm::BitBtn4Click);
}

// Has no handler of its own, so a database error reaches the caller, with the month box still
// unchanged because the list is rebuilt first.
void TsrtxForm::OpenFromMenu()
{
    const int month = sys::today().month();
    RebuildBirthdayList(month);
    // Looks the month up by its text, so the selection does not depend on item positions: May is
    // "5" at index 4.
    ComboBox1->setCurrentIndex(ComboBox1->findText(QString::number(month)));
}

void TsrtxForm::BitBtn1Click()
{
    try {
        // The item texts are the bare numbers 1 to 12, so the chosen text converts directly to the
        // month.
        RebuildBirthdayList(ComboBox1->currentText().toInt());
    } catch (const db::DbError& e) {
        ui::showError(e.message());
    }
}

void TsrtxForm::BitBtn2Click()
{
    // The heading is composed from the month box at each print, for example "5月份生日提醒", before the
    // preview opens.
    srtxreportForm->QRLabel1->setText(ComboBox1->currentText() + QStringLiteral("月份生日提醒"));
    srtxreportForm->fillCount();
    try {
        srtxreportForm->preview();
    } catch (const db::DbError& e) {
        ui::showError(e.message());
    }
}

void TsrtxForm::BitBtn4Click() { reject(); }

// Every normal way of closing the dialog passes through here: the exit button, Esc and the title
// bar all reject, and reject calls done. Closing the dataset here therefore covers them all.
void TsrtxForm::done(int result)
{
    wexarDMForm->ADODS_srtx.close();
    QDialog::done(result);
}
