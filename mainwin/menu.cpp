// The menu bar of the main window and its commands. Every command first runs
// the permission check kept with its item below, then prepares its window and
// shows it modally; a command whose window is not built yet shows nothing.
#include "mainwin/main.h"

#include "admin/backup.h"
#include "admin/czsz.h"
#include "admin/maintenance.h"
#include "admin/restore.h"
#include "admin/sjql.h"
#include "admin/sjys.h"
#include "admin/xtjs.h"
#include "app/srf.h"
#include "common/permissions.h"
#include "fees/byjjf.h"
#include "fees/fyjs.h"
#include "fees/jfmxcx.h"
#include "fees/lrqfqd.h"
#include "fees/lryhqd.h"
#include "fees/rzjf.h"
#include "fees/tzjk.h"
#include "fees/xjjz.h"
#include "platform/db/error.h"
#include "platform/widgets/interaction.h"
#include "residents/bltz.h"
#include "residents/cwzl.h"
#include "residents/hljl.h"
#include "residents/lfdj.h"
#include "residents/lrqj.h"
#include "residents/lrzl.h"
#include "residents/mjqddb.h"
#include "residents/sgjl.h"
#include "residents/srtx.h"
#include "residents/tsfw.h"
#include "residents/zxjd.h"
#include "staff/hpda.h"
#include "staff/spjth.h"
#include "staff/spjthcx.h"
#include "staff/yggl.h"
#include "staff/ygjc.h"
#include "staff/ygqj.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <vector>

namespace {

// One row of the menu bar. Parent and command together decide the kind of row: neither makes a
// top-level menu, a command without a parent makes an item directly on the bar, and a row with a
// parent goes into a menu. The name is the key by which MenuItem() and CommandPermitted() find the
// row, so it has to be unique.
struct MenuEntry {
    const char* name;
    const char* caption;  // "-" for a separator
    const char* parent;   // the top-level item holding it; nullptr for a top-level item
    const char* function; // permission function name; nullptr when not checked
    const char* refusal;
    void (TmainForm::*command)();
};

// The menu bar in its order.
const std::vector<MenuEntry>& menuEntries()
{
    // Built once, at the first call, and kept until the program ends, so pointers returned by
    // findEntry() stay valid. The order matters beyond the look of the menu: createMenu() adds
    // each child to the menu opened last and does not look up the parent's name, so children must
    // directly follow their own top-level row.
    static const std::vector<MenuEntry> entries = {
        {"N1", "接待管理", nullptr, nullptr, nullptr, nullptr},
        {"N10", "咨询接待", "N1", "咨询接待", "对不起，您无权进行咨询接待操作！", &TmainForm::N10Click},
        {"N11", "来访登记", "N1", "来访登记", "对不起，您无权进行来访登记操作！", &TmainForm::N11Click},
        {"N12", "-", "N1", nullptr, nullptr, nullptr},
        {"N13", "床位查询", "N1", "床位查询", "对不起，您无权进行床位查询操作！", &TmainForm::N13Click},
        {"N14", "老人查询", "N1", "老人查询", "对不起，您无权进行老人查询操作！", &TmainForm::N14Click},

        {"N2", "老人管理", nullptr, nullptr, nullptr, nullptr},
        {"N16", "入住管理", "N2", "入住管理", "对不起，您无权进行入住管理操作！", &TmainForm::N16Click},
        {"N17", "请假管理", "N2", "请假管理", "对不起，您无权进行请假管理操作！", &TmainForm::N17Click},
        {"N18", "特殊服务", "N2", "特殊服务", "对不起，您无权进行特殊服务操作！", &TmainForm::N18Click},
        {"N19", "办理退住", "N2", "办理退住", "对不起，您无权进行办理退住操作！", &TmainForm::N19Click},
        {"N20", "护理记录", "N2", "护理记录", "对不起，您无权进行护理记录操作！", &TmainForm::N20Click},
        {"N21", "事故记录", "N2", "事故记录", "对不起，您无权进行事故记录操作！", &TmainForm::N21Click},
        {"N6", "生日提醒", "N2", "生日提醒", "对不起，您无权进行生日提醒操作！", &TmainForm::N6Click},
        {"N15", "媒介渠道对比", "N2", "媒介渠道对比", "对不起，您无权进行媒介渠道对比操作！", &TmainForm::N15Click},

        {"N3", "收费管理", nullptr, nullptr, nullptr, nullptr},
        {"N22", "费用结算及续费", "N3", "费用结算及续费", "对不起，您无权进行费用结算及续费操作！", &TmainForm::N22Click},
        {"N23", "备用金缴费", "N3", "备用金缴费", "对不起，您无权进行备用金缴费操作！", &TmainForm::N23Click},
        {"N24", "入住缴费", "N3", "入住缴费", "对不起，您无权进行入住缴费操作！", &TmainForm::N24Click},
        {"N25", "退住结款", "N3", "退住结款", "对不起，您无权进行退住结款操作！", &TmainForm::N25Click},
        {"N26", "现金记账", "N3", "现金记账", "对不起，您无权进行现金记账操作！", &TmainForm::N26Click},
        {"N27", "老人银行清单", "N3", "老人银行清单", "对不起，您无权进行老人银行清单操作！", &TmainForm::N27Click},
        {"N28", "缴费明细查询", "N3", "缴费明细查询", "对不起，您无权进行缴费明细查询操作！", &TmainForm::N28Click},
        {"N29", "老人欠费清单", "N3", "老人欠费清单", "对不起，您无权进行老人欠费清单操作！", &TmainForm::N29Click},

        {"N4", "护理员管理", nullptr, nullptr, nullptr, nullptr},
        {"N30", "员工管理", "N4", "员工管理", "对不起，您无权进行员工管理操作！", &TmainForm::N30Click},
        {"N31", "员工请假", "N4", "员工请假", "对不起，您无权进行员工请假操作！", &TmainForm::N31Click},
        {"N32", "员工奖惩", "N4", "员工奖惩", "对不起，您无权进行员工奖惩操作！", &TmainForm::N32Click},
        {"N33", "生日提醒", "N4", nullptr, nullptr, &TmainForm::N33Click}, // runs N6, check included

        {"N5", "库存管理", nullptr, nullptr, nullptr, nullptr},
        {"N34", "货品档案", "N5", "货品档案", "对不起，您无权进行货品档案操作！", &TmainForm::N34Click},
        {"N35", "入库管理", "N5", "入库管理", "对不起，您无权进行入库管理操作！", &TmainForm::N35Click},
        {"N36", "出库管理", "N5", "出库管理", "对不起，您无权进行出库管理操作！", &TmainForm::N36Click},
        {"N37", "出入库统计", "N5", "出入库统计", "对不起，您无权进行出入库统计操作！", &TmainForm::N37Click},

        {"N7", "系统维护", nullptr, nullptr, nullptr, nullptr},
        {"N45", "操作权限", "N7", "操作权限", "对不起，您无权进行操作权限设置！", &TmainForm::N45Click},
        {"N46", "数据备份", "N7", "数据备份", "对不起，您无权进行数据备份操作！", &TmainForm::N46Click},
        {"N47", "数据恢复", "N7", "数据恢复", "对不起，您无权进行数据恢复操作！", &TmainForm::N47Click},
        {"N48", "数据压缩", "N7", "数据压缩", "对不起，您无权进行数据压缩操作！", &TmainForm::N48Click},
        {"N49", "数据清理", "N7", "数据清理", "对不起，您无权进行数据清理操作！", &TmainForm::N49Click},

        {"N8", "帮助", nullptr, nullptr, nullptr, nullptr},
        {"N52", "系统介绍", "N8", nullptr, nullptr, &TmainForm::N52Click},

        {"N9", "输入法", nullptr, nullptr, nullptr, &TmainForm::N9Click},
    };
    return entries;
}

// Returns null for a name that is not in the table. The comparison is exact, including upper and
// lower case.
const MenuEntry* findEntry(const QString& name)
{
    for (const MenuEntry& entry : menuEntries())
        if (name == QLatin1String(entry.name))
            return &entry;
    return nullptr;
}

} // namespace

void TmainForm::createMenu()
{
    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    // The menu that child rows go into. It is replaced at every top-level menu row and stays null
    // until the first one, which is why the table has to begin with such a row.
    QMenu* menu = nullptr;
    for (const MenuEntry& entry : menuEntries()) {
        const QString name = QLatin1String(entry.name);
        const QString caption = QString::fromUtf8(entry.caption);
        QAction* action = nullptr;
        // Traced through the table: N1 has neither parent nor command and opens a menu, N10 is
        // added to it, N12 with the caption "-" becomes a separator, and N9 has a command but no
        // parent and sits on the bar itself.
        if (entry.parent == nullptr && entry.command == nullptr) {
            menu = MainMenu1->addMenu(caption);
            menu->setObjectName(name);
            // A menu is represented on the bar by its own action. That action gets the name as
            // well, so MenuItem() can find "N1" just like "N10".
            action = menu->menuAction();
        } else if (entry.parent == nullptr) {
            action = MainMenu1->addAction(caption);
        } else if (caption == QLatin1String("-")) {
            action = menu->addSeparator();
        } else {
            action = menu->addAction(caption);
        }
        action->setObjectName(name);
        // Menu headings and separators have no command and stay unconnected. The lambda keeps its
        // own copy of the member pointer, and Run() shows a database error that the command
        // throws.
        if (entry.command)
            connect(action, &QAction::triggered, this, [this, command = entry.command] { Run(command); });
    }
    setMenuBar(MainMenu1);
}

QAction* TmainForm::MenuItem(const QString& name)
{
    ensureBuilt();
    // The actions belong to their menus and not directly to the bar, so the recursive search of
    // findChildren() is needed. It looks for QAction only, which passes over the QMenu objects
    // that carry the same names. An unknown name gives null.
    for (QAction* action : MainMenu1->findChildren<QAction*>())
        if (action->objectName() == name)
            return action;
    return nullptr;
}

// Looks up the row of the item and hands its function name and refusal text to CheckPermission().
// For N10 these are "咨询接待" and the sentence refusing it. An item without a function name, or one
// not in the table, counts as permitted, so the name passed by a command must match its row
// exactly.
bool TmainForm::CommandPermitted(const QString& item)
{
    const MenuEntry* entry = findEntry(item);
    if (entry == nullptr || entry->function == nullptr)
        return true;
    return CheckPermission(QString::fromUtf8(entry->function), QString::fromUtf8(entry->refusal));
}

// The pattern for the commands below: ask for permission under the item's own name, return without
// touching the window when it is refused, then let the window prepare itself. When copying a
// command, change the name in the check as well, or it will ask for the other item's permission.
void TmainForm::N10Click()
{
    if (!CommandPermitted(QStringLiteral("N10")))
        return;
    zxjdForm->ShowFromMenu();
}

void TmainForm::N11Click()
{
    if (!CommandPermitted(QStringLiteral("N11")))
        return;
    lfdjForm->ShowFromMenu();
}

void TmainForm::N13Click()
{
    if (!CommandPermitted(QStringLiteral("N13")))
        return;
    // The failure is handled here and not left to Run(), so a direct call of this command also
    // ends with a message. The return keeps the window from being shown after OpenMap() failed.
    try {
        cwzlForm->OpenMap();
    } catch (const db::DbError& e) {
        ui::showError(e.message());
        return;
    }
    ui::showModal(cwzlForm);
}

void TmainForm::N14Click()
{
    if (!CommandPermitted(QStringLiteral("N14")))
        return;
    // Shares its window with N16Click(), which passes true. The two items are checked under
    // separate functions, so an operator may hold one permission without the other.
    lrzlForm->ShowFromMenu(false);
}

void TmainForm::N16Click()
{
    if (!CommandPermitted(QStringLiteral("N16")))
        return;
    lrzlForm->ShowFromMenu(true);
}

void TmainForm::N17Click()
{
    if (!CommandPermitted(QStringLiteral("N17")))
        return;
    lrqjForm->ShowFromMenu();
}

void TmainForm::N18Click()
{
    if (!CommandPermitted(QStringLiteral("N18")))
        return;
    tsfwForm->ShowFromMenu();
}

void TmainForm::N19Click()
{
    if (!CommandPermitted(QStringLiteral("N19")))
        return;
    bltzForm->ShowFromMenu();
}

void TmainForm::N20Click()
{
    if (!CommandPermitted(QStringLiteral("N20")))
        return;
    hljlForm->ShowFromMenu();
}

void TmainForm::N21Click()
{
    if (!CommandPermitted(QStringLiteral("N21")))
        return;
    sgjlForm->ShowFromMenu();
}

// Also run by N33Click() and by SpeedButton26Click(). The check sits in here, so all these ways
// depend on the permission of N6.
void TmainForm::N6Click()
{
    if (!CommandPermitted(QStringLiteral("N6")))
        return;
    // Preparation comes before showing: if it throws a database error, the command is left and
    // showModal() is not reached. The other commands with these two steps rely on the same order.
    srtxForm->OpenFromMenu();
    ui::showModal(srtxForm);
}

void TmainForm::N15Click()
{
    if (!CommandPermitted(QStringLiteral("N15")))
        return;
    mjqddbForm->OpenFromMenu();
    ui::showModal(mjqddbForm);
}

// SpeedButton28 in the header calls this too and thereby gets the same permission check.
void TmainForm::N22Click()
{
    if (!CommandPermitted(QStringLiteral("N22")))
        return;
    fyjsForm->ShowFromMenu();
}

void TmainForm::N23Click()
{
    if (!CommandPermitted(QStringLiteral("N23")))
        return;
    byjjfForm->ShowFromMenu();
}

void TmainForm::N24Click()
{
    if (!CommandPermitted(QStringLiteral("N24")))
        return;
    rzjfForm->ShowFromMenu();
}

void TmainForm::N25Click()
{
    if (!CommandPermitted(QStringLiteral("N25")))
        return;
    tzjkForm->ShowFromMenu();
}

void TmainForm::N26Click()
{
    if (!CommandPermitted(QStringLiteral("N26")))
        return;
    xjjzForm->ShowFromMenu();
}

void TmainForm::N27Click()
{
    if (!CommandPermitted(QStringLiteral("N27")))
        return;
    lryhqdForm->ShowFromMenu();
}

void TmainForm::N28Click()
{
    if (!CommandPermitted(QStringLiteral("N28")))
        return;
    jfmxcxForm->ShowFromMenu();
}

void TmainForm::N29Click()
{
    if (!CommandPermitted(QStringLiteral("N29")))
        return;
    // Runs at every opening, ahead of showModal(), so a failure while rebuilding means the list is
    // not shown.
    lrqfqdForm->RebuildFromMenu();
    ui::showModal(lrqfqdForm);
}

void TmainForm::N30Click()
{
    if (!CommandPermitted(QStringLiteral("N30")))
        return;
    ygglForm->ShowFromMenu();
}

void TmainForm::N31Click()
{
    if (!CommandPermitted(QStringLiteral("N31")))
        return;
    ygqjForm->ShowFromMenu();
}

void TmainForm::N32Click()
{
    if (!CommandPermitted(QStringLiteral("N32")))
        return;
    ygjcForm->ShowFromMenu();
}

void TmainForm::N33Click() { N6Click(); }

void TmainForm::N34Click()
{
    if (!CommandPermitted(QStringLiteral("N34")))
        return;
    hpdaForm->ShowFromMenu();
}

void TmainForm::N35Click()
{
    if (!CommandPermitted(QStringLiteral("N35")))
        return;
    // N35 and N36 use the same window and differ only in the direction. Each has to pass it at
    // every opening, because the previous use may have been the other one.
    spjthForm->OpenFor(stock::Direction::In);
    ui::showModal(spjthForm);
}

void TmainForm::N36Click()
{
    if (!CommandPermitted(QStringLiteral("N36")))
        return;
    spjthForm->OpenFor(stock::Direction::Out);
    ui::showModal(spjthForm);
}

void TmainForm::N37Click()
{
    if (!CommandPermitted(QStringLiteral("N37")))
        return;
    spjthcxForm->ShowFromMenu();
}

void TmainForm::N45Click()
{
    if (!CommandPermitted(QStringLiteral("N45")))
        return;
    // Called only after the check has passed, so a refused operator does not cause the operators
    // to be opened.
    czszForm->OpenOperators();
    ui::showModal(czszForm);
}

void TmainForm::N46Click()
{
    if (!CommandPermitted(QStringLiteral("N46")))
        return;
    backupForm->OpenOnPath(maintenance::defaultBackupFolder());
    ui::showModal(backupForm);
}

void TmainForm::N47Click()
{
    if (!CommandPermitted(QStringLiteral("N47")))
        return;
    // Starts on the same default folder as N46Click(), so restoring begins where the backup window
    // offers to save.
    restoreForm->OpenOnPath(maintenance::defaultBackupFolder());
    ui::showModal(restoreForm);
}

void TmainForm::N48Click()
{
    if (!CommandPermitted(QStringLiteral("N48")))
        return;
    // Here and in N49Click() the command does no preparation of its own; the check is followed
    // directly by showing the window.
    ui::showModal(sjysForm);
}

void TmainForm::N49Click()
{
    if (!CommandPermitted(QStringLiteral("N49")))
        return;
    ui::showModal(sjqlForm);
}

// Not checked: this command does not call CommandPermitted(), and its row has no function name. To
// restrict it, both the row and this body must change, since a function name in the table alone
// has no effect. N9Click() works the same way.
void TmainForm::N52Click() { ui::showModal(xtjsForm); }

void TmainForm::N9Click() { ui::showModal(srfForm); }
