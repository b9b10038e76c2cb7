/*
 * Builds the main window and leads its clicks to the program's other windows. The constructor does
 * only the start-up work; buildControls() later assembles the parts and ends with FormCreate(),
 * which sets the first page. Tool buttons call their handlers through Run(), which turns a
 * database error into a message, while the picture buttons trigger menu actions and so share the
 * menu's commands and permission checks. Both ways of leaving, the exit button and closing the
 * window, ask first and then pass through LeaveProgram(), which backs up, closes the connection
 * and emits ProgramLeft.
 */
#include "mainwin/main.h"

#include "admin/changemm.h"
#include "admin/relogin.h"
#include "admin/userinfo.h"
#include "admin/xtsz.h"
#include "common/permissions.h"
#include "fees/lryh.h"
#include "homedata/session.h"
#include "homedata/settings.h"
#include "homedata/wexardm.h"
#include "mainwin/exitbackup.h"
#include "mainwin/navigation.h"
#include "mainwin/residentpage.h"
#include "platform/db/error.h"
#include "platform/widgets/interaction.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

WindowInstance<TmainForm> mainForm;

namespace {

// Pictures come from the compiled-in Qt resources: "tool26" becomes ":/app/mainwin/tool26.jpg".
QString picture(const QString& name) { return QStringLiteral(":/app/mainwin/") + name + QStringLiteral(".jpg"); }

// The label serves as a store for its pixmap: Image5MouseDown() copies it into the visible Image5.
// The parent owns the label.
QLabel* hiddenPicture(QWidget* parent, const QString& objectName, const QString& file)
{
    auto* label = new QLabel(parent);
    label->setObjectName(objectName);
    label->setPixmap(QPixmap(picture(file)));
    label->hide();
    return label;
}

} // namespace

TmainForm::TmainForm(QWidget* parent) : Deferred(parent)
{
    setObjectName(QStringLiteral("mainForm"));
    setWindowTitle(QStringLiteral("澄岳养老院管理系统"));
    QFont songti = font();
    songti.setFamilies({QStringLiteral("宋体"), QStringLiteral("SimSun"), QStringLiteral("Noto Serif CJK SC")});
    setFont(songti);

    // What the creation does for the rest of the program happens at start-up,
    // the controls wait for the first use.
    session::SetMaxBedsPerRoom(4);
    // The flag is set only when ClearPendingFees() returned without throwing. After a failure the
    // window still gets constructed, and FormCreate() leaves the record tabs alone.
    try {
        TResidentPage::ClearPendingFees();
        openEmptyTabs_ = true;
    } catch (const db::DbError& e) {
        ui::showError(e.message());
    }
}

void TmainForm::buildControls()
{
    // The menu has to come first: createContent() looks up the menu action of each picture button
    // and reads its text at once.
    createMenu();
    auto* central = new QWidget(this);
    auto* rows = new QVBoxLayout(central);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    rows->addWidget(createHeader());
    auto* body = new QHBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    body->addWidget(createNavigation());
    body->addWidget(createContent(), 1);
    rows->addLayout(body, 1);
    setCentralWidget(central);
    createStatusBar();
    // Set once the controls stand: the size they ask for is the window's restored size.
    setWindowState(Qt::WindowMaximized);

    // Runs last because it uses Image5, Image11, ResidentPage and PageControl2, which are null
    // until the create functions above have made them.
    FormCreate();
}

QWidget* TmainForm::createHeader()
{
    auto* header = new QFrame(this);
    header->setObjectName(QStringLiteral("HeaderPanel"));
    header->setFixedHeight(81);
    header->setStyleSheet(QStringLiteral("#HeaderPanel { border-image: url(%1); }").arg(picture(QStringLiteral("headerback"))));
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 8, 0);
    row->setSpacing(2);
    auto* green = new QLabel(header);
    green->setObjectName(QStringLiteral("HeaderPicture"));
    green->setPixmap(QPixmap(picture(QStringLiteral("headerleft"))));
    row->addWidget(green);

    // The number ties three things together: for 26 the object name is "SpeedButton26", the icon
    // is "tool26" and the caller passes the matching member. The click handler copies the member
    // pointer, because the references captured by this outer lambda end with createHeader().
    auto tool = [&](QToolButton*& button, int number, const char* caption, void (TmainForm::*handler)()) {
        button = new QToolButton(header);
        button->setObjectName(QStringLiteral("SpeedButton%1").arg(number));
        button->setText(QString::fromUtf8(caption));
        button->setIcon(QIcon(picture(QStringLiteral("tool%1").arg(number))));
        button->setIconSize(QSize(32, 32));
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setAutoRaise(true);
        button->setMinimumWidth(68);
        connect(button, &QToolButton::clicked, this, [this, handler] { Run(handler); });
        row->addWidget(button);
    };
    tool(SpeedButton26, 26, "生日提醒", &TmainForm::SpeedButton26Click);
    tool(SpeedButton27, 27, "老人银行", &TmainForm::SpeedButton27Click);
    tool(SpeedButton28, 28, "费用结算", &TmainForm::SpeedButton28Click);
    tool(SpeedButton29, 29, "软件帮助", &TmainForm::SpeedButton29Click);
    tool(SpeedButton30, 30, "系统设置", &TmainForm::SpeedButton30Click);
    tool(SpeedButton31, 31, "更改密码", &TmainForm::SpeedButton31Click);
    tool(SpeedButton32, 32, "用户信息", &TmainForm::SpeedButton32Click);
    tool(SpeedButton33, 33, "换班登录", &TmainForm::SpeedButton33Click);
    tool(SpeedButton38, 38, "退出系统", &TmainForm::SpeedButton38Click);
    row->addStretch();
    return header;
}

QWidget* TmainForm::createNavigation()
{
    Panel13 = new QWidget(this);
    Panel13->setObjectName(QStringLiteral("Panel13"));
    Panel13->setFixedWidth(nav::kPictureWidth);
    auto* column = new QVBoxLayout(Panel13);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    Image5 = new QLabel(Panel13);
    Image5->setObjectName(QStringLiteral("Image5"));
    Image5->setFixedSize(nav::kPictureWidth, nav::kPictureHeight);
    // A plain QLabel has no click signal, so eventFilter() picks up the mouse presses and passes
    // their position to Image5MouseDown().
    Image5->installEventFilter(this);
    column->addWidget(Image5);
    auto* filler = new QLabel(Panel13);
    filler->setObjectName(QStringLiteral("NavigationFiller"));
    filler->setPixmap(QPixmap(picture(QStringLiteral("navfiller"))));
    filler->setScaledContents(true);
    filler->setMinimumHeight(0);
    // With the Ignored policy the filler's picture does not count towards the column's height. It
    // stretches or shrinks with the space left, instead of forcing the window to be at least as
    // tall as the picture.
    filler->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Ignored);
    column->addWidget(filler, 1);

    Image11 = hiddenPicture(Panel13, QStringLiteral("Image11"), QStringLiteral("nav1"));
    Image12 = hiddenPicture(Panel13, QStringLiteral("Image12"), QStringLiteral("nav2"));
    Image13 = hiddenPicture(Panel13, QStringLiteral("Image13"), QStringLiteral("nav3"));
    Image14 = hiddenPicture(Panel13, QStringLiteral("Image14"), QStringLiteral("nav4"));
    Image15 = hiddenPicture(Panel13, QStringLiteral("Image15"), QStringLiteral("nav5"));
    return Panel13;
}

QFrame* TmainForm::createContent()
{
    Panel14 = new QFrame(this);
    Panel14->setObjectName(QStringLiteral("Panel14"));
    Panel14->setFrameShape(QFrame::StyledPanel);
    Panel14->setFrameShadow(QFrame::Sunken);
    auto* frame = new QVBoxLayout(Panel14);
    frame->setContentsMargins(2, 2, 2, 2);
    PageControl2 = new QTabWidget(Panel14);
    PageControl2->setObjectName(QStringLiteral("PageControl2"));
    // With the tab bar hidden the operator changes pages through the navigation picture, which
    // calls setCurrentIndex().
    PageControl2->tabBar()->hide();
    PageControl2->setDocumentMode(true);
    frame->addWidget(PageControl2);

    // The order fixes the page index: TabSheet12 becomes page 0 and TabSheet16 page 4.
    // Image5MouseDown() and the page numbers in nav::kPictureButtons rely on it, so a sheet must
    // not be moved within this list alone.
    std::array<QWidget**, 5> sheets{&TabSheet12, &TabSheet13, &TabSheet14, &TabSheet15, &TabSheet16};
    for (int i = 0; i < int(sheets.size()); ++i) {
        auto* sheet = new QWidget(PageControl2);
        sheet->setObjectName(QStringLiteral("TabSheet%1").arg(12 + i));
        if (i > 0) {
            sheet->setAutoFillBackground(true);
            QPalette white = sheet->palette();
            white.setColor(QPalette::Window, Qt::white);
            sheet->setPalette(white);
        }
        PageControl2->addTab(sheet, QString());
        *sheets[i] = sheet;
    }
    auto* residentPage = new QVBoxLayout(TabSheet12);
    residentPage->setContentsMargins(0, 0, 0, 0);
    ResidentPage = new TResidentPage(TabSheet12);
    residentPage->addWidget(ResidentPage);

    // Counts the buttons already placed on each page, so every page starts its own grid at index 0
    // however the table mixes the pages.
    std::array<int, 5> filled{};
    for (const nav::PictureButton& entry : nav::kPictureButtons) {
        const int index = filled[entry.page]++;
        auto* button = new QToolButton(PageControl2->widget(entry.page));
        button->setObjectName(QStringLiteral("SpeedButton%1").arg(entry.number));
        button->setIcon(QIcon(picture(QStringLiteral("page") + QLatin1String(entry.item))));
        button->setIconSize(QSize(nav::kPictureButtonWidth, nav::kPictureButtonHeight));
        button->setFixedSize(nav::kPictureButtonWidth, nav::kPictureButtonHeight);
        button->setAutoRaise(true);
        // Two columns with one button width between them, rows 70 pixels apart. Index 3 lands at x
        // = 2 * width and y = 30 + 1 * 70 = 100. PlacePictureButtons() later changes x only, so y
        // is final here.
        button->move((index % 2) * 2 * nav::kPictureButtonWidth, 30 + (index / 2) * 70);
        // The item of each table entry must be the name of a menu entry, since the action is used
        // without a null check. MenuItem() calls ensureBuilt(), here from within buildControls()
        // itself.
        QAction* command = MenuItem(QLatin1String(entry.item));
        button->setToolTip(command->text());
        // Triggering the action instead of calling a handler gives the button the same error
        // handling and permission check as the menu item.
        connect(button, &QToolButton::clicked, command, &QAction::trigger);
    }
    // The panel's final width comes only after the window is maximised.
    Panel14->installEventFilter(this);
    return Panel14;
}

void TmainForm::createStatusBar()
{
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    const std::array<int, 3> widths{400, 160, 300};
    const std::array<QString, 3> texts{QStringLiteral(" 澄岳养老院管理系统  以老人为中心，以业务为主线"),
                                       QStringLiteral(" 操作人员："), QStringLiteral("本软件使用单位：")};
    for (int i = 0; i < 3; ++i) {
        StatusPanels[i] = new QLabel(texts[i], StatusBar1);
        StatusPanels[i]->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        StatusPanels[i]->setFixedWidth(widths[i]);
        StatusPanels[i]->setFrameShape(QFrame::Panel);
        StatusPanels[i]->setFrameShadow(QFrame::Sunken);
        StatusBar1->addWidget(StatusPanels[i]);
    }
    setStatusBar(StatusBar1);
}

void TmainForm::FormCreate()
{
    // Image11 has band 1 highlighted, which matches page 0 selected at the end of this function.
    Image5->setPixmap(Image11->pixmap());
    // The fees due were cleared at start-up and the new controls are empty: the
    // rest of clearing the page is its record tabs, open without rows, which a
    // failed start-up clear left closed.
    try {
        if (openEmptyTabs_)
            for (ResidentTab tab : kRecordTabs)
                ResidentPage->RefreshResidentTab(tab, kNoResident);
    } catch (const db::DbError& e) {
        ui::showError(e.message());
    }
    ResidentPage->PageControl1->setCurrentIndex(0);
    PageControl2->setCurrentIndex(0);
}

QToolButton* TmainForm::PictureButton(int number)
{
    ensureBuilt();
    // The search covers PageControl2 and what lies below it. The header's buttons, SpeedButton26
    // for example, have the header as parent and are reached through their members instead.
    return PageControl2->findChild<QToolButton*>(QStringLiteral("SpeedButton%1").arg(number));
}

// Writes into a status panel, so the controls must be built by then. Access through mainForm sees
// to that; code holding the bare window has to do so itself. The same goes for ShowOperator().
void TmainForm::ShowFacilityName(const QString& name)
{
    setWindowTitle(QStringLiteral("澄岳养老院管理系统5.5版     用户名称：") + name);
    StatusPanels[2]->setText(QStringLiteral(" 本软件使用单位：") + name);
}

void TmainForm::ShowOperator(const QString& name) { StatusPanels[1]->setText(QStringLiteral(" 操作人员：") + name); }

// The session must already hold the facility name and the operator, as both are read once here and
// not followed afterwards.
void TmainForm::ShowLoggedIn()
{
    ShowFacilityName(session::FacilityName());
    ShowOperator(session::CurrentOperator());
    show();
}

void TmainForm::PlacePictureButtons()
{
    // Button 39 stands for all of them, because createContent() gives every picture button the
    // same fixed size.
    const int left = nav::PictureColumnLeft(Panel14->width(), PictureButton(39)->width());
    for (const nav::PictureButton& entry : nav::kPictureButtons) {
        QToolButton* button = PictureButton(entry.number);
        // Button 39 gets column 0 and x = left; button 40 gets column 1 and x = left + 2 * width.
        // This agrees with the grid of createContent() as long as each page starts with an odd
        // number and its numbers run on without a gap.
        const int column = (entry.number - 39) % 2; // odd numbers stand left
        button->move(left + column * 2 * button->width(), button->y());
    }
}

bool TmainForm::eventFilter(QObject* watched, QEvent* event)
{
    // The event is not consumed: it goes on to the base class below and the frame still handles
    // its own resize.
    if (watched == Panel14 && event->type() == QEvent::Resize)
        PlacePictureButtons();
    if (watched == Image5 && event->type() == QEvent::MouseButtonPress) {
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        Image5MouseDown(at.x(), at.y());
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void TmainForm::Image5MouseDown(int x, int y)
{
    // Band 0 means the click hit none of the bands, and picture and page stay as they are.
    // Otherwise band n selects array element and page n - 1: band 3 shows Image13 and page 2,
    // which is TabSheet14.
    const int band = nav::BandAt(x, y);
    if (band == 0)
        return;
    const std::array<QLabel*, 5> pictures{Image11, Image12, Image13, Image14, Image15};
    Image5->setPixmap(pictures[band - 1]->pixmap());
    PageControl2->setCurrentIndex(band - 1);
}

void TmainForm::SpeedButton26Click() { N6Click(); }

void TmainForm::SpeedButton27Click()
{
    if (!CheckPermission(QStringLiteral("老人银行"), QStringLiteral("对不起，您无权进行老人银行操作！")))
        return;
    // The window is shown only if OpenFromToolBar() returns true; on false the command ends here.
    if (lryhForm->OpenFromToolBar())
        ui::showModal(lryhForm);
}

void TmainForm::SpeedButton28Click() { N22Click(); }

void TmainForm::SpeedButton29Click() { OpenManual(settings::programFolder()); }

void OpenManual(const QString& folder)
{
    const QString manual = QDir(folder).filePath(QStringLiteral("readme.htm"));
    // Checked beforehand so that a missing manual gives the operator a clear message and the
    // desktop is not asked to open it.
    if (!QFileInfo::exists(manual)) {
        ui::showError(QStringLiteral("操作手册不存在！"));
        return;
    }
    ui::interaction().openDocument(manual);
}

void TmainForm::SpeedButton30Click()
{
    if (!CheckPermission(QStringLiteral("系统设置"), QStringLiteral("对不起，您无权进行系统设置操作！")))
        return;
    xtszForm->PrepareSettingsWindow();
}

void TmainForm::SpeedButton31Click()
{
    changemmForm->OpenForOperator(session::CurrentOperator());
    ui::showModal(changemmForm);
}

void TmainForm::SpeedButton32Click()
{
    // This command depends on the operator's name itself and not on a permission that could be
    // granted to others, so CheckPermission() is not involved.
    if (session::CurrentOperator() != kSuperUser) {
        ui::showError(QStringLiteral("对不起，只有超级用户可以进行此操作！"));
        return;
    }
    userinfoForm->LoadDetails();
    ui::showModal(userinfoForm);
}

void TmainForm::SpeedButton33Click()
{
    reloginForm->OpenForShiftChange();
    ui::showModal(reloginForm);
}

void TmainForm::SpeedButton38Click()
{
    if (ui::ask(QStringLiteral("您确定退出本系统吗？")))
        LeaveProgram();
}

void TmainForm::closeEvent(QCloseEvent* event)
{
    // LeaveProgram() has already run by now, so neither the question nor the backup is repeated.
    // This covers a close that follows the exit button.
    if (leaving_) {
        event->accept();
        return;
    }
    if (!ui::ask(QStringLiteral("您确定退出本系统吗？"))) {
        event->ignore();
        return;
    }
    LeaveProgram();
    event->accept();
}

// Only db::DbError is caught; any other exception passes through. A handler that throws halfway is
// abandoned at that point, so the steps after the failing call do not happen.
void TmainForm::Run(void (TmainForm::*handler)())
{
    try {
        (this->*handler)();
    } catch (const db::DbError& e) {
        ui::showError(e.message());
    }
}

void TmainForm::LeaveProgram()
{
    // Set before the signal goes out, so that a close made in response to ProgramLeft is accepted
    // without asking again.
    leaving_ = true;
    // BackupOnExit() also closes the connection. Whatever reacts to ProgramLeft finds it closed
    // and must not count on reading data.
    BackupOnExit(wexarDMForm->mainADOC);
    emit ProgramLeft();
}
