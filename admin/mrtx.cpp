/*
 * Runs the housekeeping after a log-in and, when that reports the reminder as due, shows two lists
 * in a modal window. LogInHousekeeping() leads to ShowReminder(), which reads two datasets of
 * wexarDMForm, and done() closes them when the window closes. A timer started in the constructor
 * blinks the picture independently of this; pictureHidden_ carries the blink until buildControls()
 * has created Image1.
 */
#include "admin/mrtx.h"

#include "admin/housekeeping.h"
#include "homedata/wexardm.h"
#include "platform/db/error.h"
#include "platform/widgets/dbgrid.h"
#include "platform/widgets/interaction.h"
#include "platform/widgets/style.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

WindowInstance<TmrtxForm> mrtxForm;

namespace {

ui::DBGrid* ReminderGrid(QWidget* parent, const QString& name, db::Dataset* dataset, const QList<ui::GridColumn>& columns)
{
    auto* grid = new ui::DBGrid(parent);
    grid->setObjectName(name);
    grid->setDataset(dataset);
    grid->setColumnLayout(columns);
    auto* layout = new QVBoxLayout(parent);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(grid);
    return grid;
}

} // namespace

TmrtxForm::TmrtxForm(QWidget* parent) : Deferred(parent)
{
    setObjectName(QStringLiteral("mrtxForm"));
    setWindowTitle(QStringLiteral("每日提醒"));
    setFixedSize(820, 420);

    // The picture blinks for as long as the program runs, from the start whether
    // it is built or not; it shows only with the window.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(600);
    connect(Timer1, &QTimer::timeout, this, &TmrtxForm::Timer1Timer);
    Timer1->start();
}

void TmrtxForm::buildControls()
{
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedWidth(136);
    // A child widget doesn't normally paint its own background; without this the grey set below
    // would not show.
    Panel1->setAutoFillBackground(true);
    QPalette grey = Panel1->palette();
    grey.setColor(QPalette::Window, QColor(192, 192, 192));
    Panel1->setPalette(grey);
    ui::keepPlatformStyle(Panel1);
    Image1 = new QLabel(Panel1);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(QPixmap(QStringLiteral(":/app/admin/mrtx.jpg")));
    auto* strip = new QVBoxLayout(Panel1);
    strip->setContentsMargins(8, 24, 8, 8);
    strip->addWidget(Image1, 0, Qt::AlignHCenter | Qt::AlignTop);
    strip->addStretch();

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // The pages need no parent, as addTab() takes them over. The order of the two addTab() calls
    // matters, because ShowReminder() picks the page by index.
    TabSheet1 = new QWidget;
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    TabSheet2 = new QWidget;
    TabSheet2->setObjectName(QStringLiteral("TabSheet2"));
    PageControl1->addTab(TabSheet1, QStringLiteral("老人生日提醒"));
    PageControl1->addTab(TabSheet2, QStringLiteral("老人欠费提醒"));
    // The column entries go by position, so a change to the order of the dataset's fields needs
    // the same change in this list.
    DBGrid1 = ReminderGrid(TabSheet1, QStringLiteral("DBGrid1"), &wexarDMForm->ADODS_srtx,
                           {ui::GridColumn::hide(), 80, 80, 75, 75, 80});
    // Running number, contract number and sex stay hidden.
    DBGrid2 = ReminderGrid(TabSheet2, QStringLiteral("DBGrid2"), &wexarDMForm->ADODS_lrqfqd,
                           {ui::GridColumn::hide(), ui::GridColumn::hide(), 70, ui::GridColumn::hide(), 70, 60, 50,
                            ui::GridColumn(70).money(), 310});

    CheckBox1 = new QCheckBox(QStringLiteral("软件启动显示提醒窗口"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    BitBtn1 = new QPushButton(QStringLiteral("关闭"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(CheckBox1);
    bottom->addStretch();
    bottom->addWidget(BitBtn1);
    auto* right = new QVBoxLayout;
    right->addWidget(PageControl1, 1);
    right->addLayout(bottom);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 8, 8);
    layout->addWidget(Panel1);
    layout->addLayout(right, 1);

    connect(BitBtn1, &QPushButton::clicked, this, &TmrtxForm::BitBtn1Click);
    // Set only if the timer ticked before the build; otherwise the picture starts out shown.
    if (pictureHidden_)
        Image1->setHidden(*pictureHidden_);
}

void TmrtxForm::LogInHousekeeping(bool dailyReminder, int refundDays)
{
    try {
        if (RunLoginHousekeeping(dailyReminder, refundDays))
            ShowReminder();
    } catch (const db::DbError& e) {
        ui::showError(e.message());
    }
}

void TmrtxForm::ShowReminder()
{
    const bool noBirthdays = wexarDMForm->ADODS_srtx.isEmpty();
    // Both lists must be empty to skip the window; a single row in either one is enough to show
    // it.
    if (noBirthdays && wexarDMForm->ADODS_lrqfqd.isEmpty())
        return;
    // The box is ticked afresh at each showing, not read from the table, so "关闭" without touching
    // it stores 1.
    CheckBox1->setChecked(true);
    // With no birthdays and three arrears this gives 1, the arrears' page; with rows in both lists
    // it gives 0.
    PageControl1->setCurrentIndex(noBirthdays ? 1 : 0);
    ui::showModal(this);
}

void TmrtxForm::BitBtn1Click()
{
    try {
        db::Dataset& change = wexarDMForm->ADOQ_change;
        // There is no where clause, so the choice goes into every row of the table.
        change.setSql(QStringLiteral("update [系统参数] set [每日提醒]=:mrtx"));
        change.setParam(QStringLiteral("mrtx"), CheckBox1->isChecked() ? 1 : 0);
        change.execute();
    } catch (const db::DbError& e) {
        ui::showError(e.message());
        // The window stays open when the write fails, with the lists still loaded and the tick as
        // the user left it.
        return;
    }
    // accept() ends in done(), which closes the lists.
    accept();
}

// Before the build, the first tick turns the unset value into true and the second into false. A
// window built after three ticks, about 1.8 seconds, therefore starts with the picture hidden.
void TmrtxForm::Timer1Timer()
{
    if (Image1) {
        // isHidden() tells whether the picture itself was hidden, whatever the state of the
        // window. isVisible() would be false whenever the window is closed and could not serve for
        // the toggle.
        Image1->setHidden(!Image1->isHidden());
        return;
    }
    // Not built yet: the blink goes on without it, and the picture built later
    // takes it up (a picture never hidden counts as shown, as a built one does).
    pictureHidden_ = !pictureHidden_.value_or(false);
}

// However the window closes, the lists it showed are closed; only "关闭" writes the choice.
void TmrtxForm::done(int result)
{
    wexarDMForm->ADODS_srtx.close();
    wexarDMForm->ADODS_lrqfqd.close();
    QDialog::done(result);
}
