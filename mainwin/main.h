#pragma once

#include "platform/widgets/window_instance.h"
#include <QMainWindow>
#include <array>

class QAction;
class QFrame;
class QLabel;
class QMenuBar;
class QStatusBar;
class QTabWidget;
class QToolButton;
class TResidentPage;

// The main window: menu bar, tool bar, navigation picture, the content pages and
// the status bar. Page 0 (TabSheet12) holds the resident page, which is built in
// its own unit into TabSheet12's layout. Its controls are built when it is
// first shown or reached through mainForm, after the log-in.
class TmainForm : public ui::Deferred<QMainWindow> {
    Q_OBJECT
public:
    explicit TmainForm(QWidget* parent = nullptr);

    QMenuBar* MainMenu1 = nullptr;

    QToolButton* SpeedButton26 = nullptr;
    QToolButton* SpeedButton27 = nullptr;
    QToolButton* SpeedButton28 = nullptr;
    QToolButton* SpeedButton29 = nullptr;
    QToolButton* SpeedButton30 = nullptr;
    QToolButton* SpeedButton31 = nullptr;
    QToolButton* SpeedButton32 = nullptr;
    QToolButton* SpeedButton33 = nullptr;
    QToolButton* SpeedButton38 = nullptr;

    QWidget* Panel13 = nullptr;
    QLabel* Image5 = nullptr;
    // Hidden: the navigation picture with band 1 to 5 highlighted.
    QLabel* Image11 = nullptr;
    QLabel* Image12 = nullptr;
    QLabel* Image13 = nullptr;
    QLabel* Image14 = nullptr;
    QLabel* Image15 = nullptr;

    QFrame* Panel14 = nullptr;
    QTabWidget* PageControl2 = nullptr;
    QWidget* TabSheet12 = nullptr;
    // Page 0: the resident page (mainwin/residentpage.h).
    TResidentPage* ResidentPage = nullptr;
    QWidget* TabSheet13 = nullptr;
    QWidget* TabSheet14 = nullptr;
    QWidget* TabSheet15 = nullptr;
    QWidget* TabSheet16 = nullptr;

    QStatusBar* StatusBar1 = nullptr;
    std::array<QLabel*, 3> StatusPanels{};

    // A menu item (N10 ...) or a picture button (39 to 66). Both build the
    // window first, for a caller holding the window rather than mainForm.
    QAction* MenuItem(const QString& name);
    QToolButton* PictureButton(int number);

    // Centres the two columns of picture buttons in the width Panel14 has now;
    // done again whenever the panel's size changes.
    void PlacePictureButtons();

signals:
    // The operator leaves: the database is backed up; closing the log-in window ends the program.
    void ProgramLeft();

public slots:
    // The caption and status panel 2 name the home; panel 1 the operator.
    void ShowFacilityName(const QString& name);
    void ShowOperator(const QString& name);
    // After the log-in: both from the session, then the window shows.
    void ShowLoggedIn();

    void Image5MouseDown(int x, int y);

    void SpeedButton26Click();
    void SpeedButton27Click();
    void SpeedButton28Click();
    void SpeedButton29Click();
    void SpeedButton30Click();
    void SpeedButton31Click();
    void SpeedButton32Click();
    void SpeedButton33Click();
    void SpeedButton38Click();

    // Menu commands (mainwin/menu.cpp).
    void N10Click();
    void N11Click();
    void N13Click();
    void N14Click();
    void N16Click();
    void N17Click();
    void N18Click();
    void N19Click();
    void N20Click();
    void N21Click();
    void N6Click();
    void N15Click();
    void N22Click();
    void N23Click();
    void N24Click();
    void N25Click();
    void N26Click();
    void N27Click();
    void N28Click();
    void N29Click();
    void N30Click();
    void N31Click();
    void N32Click();
    void N33Click();
    void N34Click();
    void N35Click();
    void N36Click();
    void N37Click();
    void N45Click();
    void N46Click();
    void N47Click();
    void N48Click();
    void N49Click();
    void N52Click();
    void N9Click();

protected:
    void buildControls() override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    QWidget* createHeader();
    QWidget* createNavigation();
    QFrame* createContent();
    void createStatusBar();
    void createMenu();
    // The permission check of a menu command, with the item's function name and refusal.
    bool CommandPermitted(const QString& item);
    // Backs the database up and tells that the program is left.
    void LeaveProgram();
    // Runs a command handler; a database failure is shown to the operator.
    void Run(void (TmainForm::*handler)());

    bool leaving_ = false;
    // The start-up clear of the resident page's data went through.
    bool openEmptyTabs_ = false;
};

extern WindowInstance<TmainForm> mainForm;

// The help command: opens the operating manual "readme.htm" of the program's
// `folder` with the desktop's program; "操作手册不存在！" when it is not there.
void OpenManual(const QString& folder);
