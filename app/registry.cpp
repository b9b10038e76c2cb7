/*
 * Keeps the program's windows in one ordered table, where each class name comes with a function
 * that creates the window and one that destroys it. Creation walks the table, records each window
 * made, and connects their signals once all exist. Destruction walks that record backwards, so a
 * creation that stops halfway is undone by the same path as a normal exit. ProgramObjects puts the
 * data module and the database connection around this: they come before the windows, which read
 * the database while being created, and the data module is deleted after them.
 */
#include "app/registry.h"

#include "admin/backup.h"
#include "admin/changemm.h"
#include "admin/csfysz.h"
#include "admin/czsz.h"
#include "admin/fjsz.h"
#include "admin/gzrysingle.h"
#include "admin/hljbsz.h"
#include "admin/jdfysz.h"
#include "admin/lcsz.h"
#include "admin/login.h"
#include "admin/lysz.h"
#include "admin/mrtx.h"
#include "admin/relogin.h"
#include "admin/restore.h"
#include "admin/selctdirectory.h"
#include "admin/sjql.h"
#include "admin/sjys.h"
#include "admin/sjzds.h"
#include "admin/tsfysz.h"
#include "admin/userinfo.h"
#include "admin/xjxms.h"
#include "admin/xtjs.h"
#include "admin/xtsz.h"
#include "app/srf.h"
#include "app/wiring.h"
#include "common/quixpreview.h"
#include "common/xzlr.h"
#include "common/ysgc.h"
#include "fees/byjjf.h"
#include "fees/dsfyreport.h"
#include "fees/fyjs.h"
#include "fees/jfmxcx.h"
#include "fees/jfmxcxreport.h"
#include "fees/lrqfqd.h"
#include "fees/lrqfqdreport.h"
#include "fees/lryh.h"
#include "fees/lryhmx.h"
#include "fees/lryhqd.h"
#include "fees/lryhqdreport.h"
#include "fees/lryhreport.h"
#include "fees/rzjf.h"
#include "fees/sfreport.h"
#include "fees/tzjk.h"
#include "fees/xjjz.h"
#include "fees/xjjzreport.h"
#include "fees/xjjzs.h"
#include "fees/yj.h"
#include "homedata/database_file.h"
#include "homedata/wexardm.h"
#include "mainwin/main.h"
#include "residents/bltz.h"
#include "residents/bltzreport.h"
#include "residents/bltzs.h"
#include "residents/cwzl.h"
#include "residents/hljl.h"
#include "residents/hljlreport.h"
#include "residents/hljls.h"
#include "residents/lfdj.h"
#include "residents/lfdjreport.h"
#include "residents/lfdjs.h"
#include "residents/lrqj.h"
#include "residents/lrqjreport.h"
#include "residents/lrqjs.h"
#include "residents/lrsgreport.h"
#include "residents/lrxx.h"
#include "residents/lrxxreport.h"
#include "residents/lrzl.h"
#include "residents/mjqddb.h"
#include "residents/qsxx.h"
#include "residents/sgjl.h"
#include "residents/sgjls.h"
#include "residents/srtx.h"
#include "residents/srtxreport.h"
#include "residents/tsfw.h"
#include "residents/tsfwreport.h"
#include "residents/tsfws.h"
#include "residents/xzfj.h"
#include "residents/zxjd.h"
#include "residents/zxjdreport.h"
#include "residents/zxjds.h"
#include "staff/hpda.h"
#include "staff/spjth.h"
#include "staff/spjthcx.h"
#include "staff/spjthreport.h"
#include "staff/spxx.h"
#include "staff/spxxreport.h"
#include "staff/yggl.h"
#include "staff/ygjc.h"
#include "staff/ygjcreport.h"
#include "staff/ygjcs.h"
#include "staff/ygqj.h"
#include "staff/ygqjreport.h"
#include "staff/ygqjs.h"
#include "staff/ygxx.h"
#include "staff/ygxxreport.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <functional>
#include <vector>

namespace registry {
namespace {

// One row of the table. The functions act on the window's program-wide instance, so the row itself
// holds no window.
struct WindowClass {
    const char* className;
    std::function<QWidget*()> create; // empty while the window is not built
    std::function<void()> destroy;
};

// A built window: created into its instance, deleted and cleared on destroy.
template <class Window>
WindowClass built(const char* className, WindowInstance<Window>& instance)
{
    // Both lambdas keep a reference to the instance, not a copy, so the instance must live as long
    // as the table is used.
    return {className,
            [&instance]() -> QWidget* {
                // No parent is passed, so deleting the window is left to the destroy function
                // below.
                instance = new Window;
                return instance.created();
            },
            [&instance] {
                // The pointer is read from the instance, so the delete has to come before the
                // clearing. With no window created, deleting null does nothing.
                delete instance.created();
                instance = nullptr;
            }};
}

// Every window, in the order the program creates them.
const std::vector<WindowClass>& windowClasses()
{
    // The order of the rows matters at both ends. The first row becomes firstWindow(), whose
    // closing ends the program, and destruction runs the other way, from TsrfForm back to
    // TLoginForm. A new window needs a row here to be created, listed and destroyed. Its name is
    // plain text that the compiler does not check against the instance beside it.
    static const std::vector<WindowClass> classes = {
        built("TLoginForm", LoginForm),
        built("TmainForm", mainForm),
        built("TxtszForm", xtszForm),
        built("TsjzdsForm", sjzdsForm),
        built("TxjxmsForm", xjxmsForm),
        built("TzxjdForm", zxjdForm),
        built("TzxjdreportForm", zxjdreportForm),
        built("TzxjdsForm", zxjdsForm),
        built("TlfdjForm", lfdjForm),
        built("TlfdjreportForm", lfdjreportForm),
        built("TlfdjsForm", lfdjsForm),
        built("TcwzlForm", cwzlForm),
        built("TlrzlForm", lrzlForm),
        built("TlrxxForm", lrxxForm),
        built("TQuixPreview", QuixPreview),
        built("TlrxxreportForm", lrxxreportForm),
        built("TqsxxForm", qsxxForm),
        built("TxzlrForm", xzlrForm),
        built("TxzfjForm", xzfjForm),
        built("TlrqjForm", lrqjForm),
        built("TlrqjreportForm", lrqjreportForm),
        built("TlrqjsForm", lrqjsForm),
        built("TtsfwForm", tsfwForm),
        built("TtsfwreportForm", tsfwreportForm),
        built("TtsfwsForm", tsfwsForm),
        built("TbltzForm", bltzForm),
        built("TbltzreportForm", bltzreportForm),
        built("TbltzsForm", bltzsForm),
        built("ThljlForm", hljlForm),
        built("ThljlreportForm", hljlreportForm),
        built("ThljlsForm", hljlsForm),
        built("TsgjlForm", sgjlForm),
        built("TlrsgreportForm", lrsgreportForm),
        built("TsgjlsForm", sgjlsForm),
        built("TfyjsForm", fyjsForm),
        built("TyjForm", yjForm),
        built("TsfreportForm", sfreportForm),
        built("TbyjjfForm", byjjfForm),
        built("TrzjfForm", rzjfForm),
        built("TtzjkForm", tzjkForm),
        built("TxjjzForm", xjjzForm),
        built("TxjjzreportForm", xjjzreportForm),
        built("TxjjzsForm", xjjzsForm),
        built("TygglForm", ygglForm),
        built("TygxxForm", ygxxForm),
        built("TygxxreportForm", ygxxreportForm),
        built("TygqjForm", ygqjForm),
        built("TygqjreportForm", ygqjreportForm),
        built("TygqjsForm", ygqjsForm),
        built("TygjcForm", ygjcForm),
        built("TygjcreportForm", ygjcreportForm),
        built("TygjcsForm", ygjcsForm),
        built("TsrtxForm", srtxForm),
        built("TsrtxreportForm", srtxreportForm),
        built("ThpdaForm", hpdaForm),
        built("TspxxForm", spxxForm),
        built("TspxxreportForm", spxxreportForm),
        built("TspjthForm", spjthForm),
        built("TspjthcxForm", spjthcxForm),
        built("TspjthreportForm", spjthreportForm),
        built("TlyszForm", lyszForm),
        built("TlcszForm", lcszForm),
        built("TfjszForm", fjszForm),
        built("ThljbszForm", hljbszForm),
        built("TcsfyszForm", csfyszForm),
        built("TtsfyszForm", tsfyszForm),
        built("TjdfyszForm", jdfyszForm),
        built("TlryhForm", lryhForm),
        built("TlryhreportForm", lryhreportForm),
        built("TlryhmxForm", lryhmxForm),
        built("TlryhqdForm", lryhqdForm),
        built("TlryhqdreportForm", lryhqdreportForm),
        built("TjfmxcxForm", jfmxcxForm),
        built("TjfmxcxreportForm", jfmxcxreportForm),
        built("TlrqfqdForm", lrqfqdForm),
        built("TlrqfqdreportForm", lrqfqdreportForm),
        built("TdsfyreportForm", dsfyreportForm),
        built("TmjqddbForm", mjqddbForm),
        built("TysgcForm", ysgcForm),
        built("TxtjsForm", xtjsForm),
        built("TuserinfoForm", userinfoForm),
        built("TchangemmForm", changemmForm),
        built("TreloginForm", reloginForm),
        built("TczszForm", czszForm),
        built("TgzrysingleForm", gzrysingleForm),
        built("TbackupForm", backupForm),
        built("TrestoreForm", restoreForm),
        built("TselctdirectoryForm", selctdirectoryForm),
        built("TsjysForm", sjysForm),
        built("TsjqlForm", sjqlForm),
        built("TmrtxForm", mrtxForm),
        built("TsrfForm", srfForm),
    };
    return classes;
}

// Remembers which row made a window. The row pointer stays valid because the table is a static
// constant that does not change once built. The window pointer is for lookups only; deletion goes
// through the row's destroy function.
struct Created {
    const WindowClass* windowClass;
    QWidget* window;
};
std::vector<Created>& created()
{
    // Shared by creation, destruction and the lookups below. It holds just the windows that exist
    // now, in creation order.
    static std::vector<Created> list;
    return list;
}

} // namespace

QStringList creationOrder()
{
    QStringList names;
    for (const WindowClass& c : windowClasses())
        names.append(QLatin1String(c.className));
    return names;
}

QStringList builtWindows()
{
    QStringList names;
    // A row with an empty create function would appear in creationOrder() but not here. Rows made
    // by built() have one, so they appear in both.
    for (const WindowClass& c : windowClasses())
        if (c.create)
            names.append(QLatin1String(c.className));
    return names;
}

// Expects that no windows are left from an earlier call: a second call without destroyWindows()
// between would create and record each class again.
void createWindows()
{
    try {
        // A window is recorded only after its create function has returned. If the constructor of
        // the third window throws, the list holds the first two, and the third was never stored in
        // its instance.
        for (const WindowClass& c : windowClasses())
            if (c.create)
                created().push_back({&c, c.create()});
        // Runs after the loop, so the windows to be connected already exist. It is inside the try
        // block, so an error here also takes the windows down.
        wiring::ConnectWindows();
        // Every new widget asks to be styled on the next pass of the event loop;
        // the windows wait hidden, and showing one styles it first.
        QCoreApplication::removePostedEvents(nullptr, QEvent::PolishRequest);
    } catch (...) {
        // Clean up first, then pass the same error on, so the caller sees why creation failed and
        // finds no windows left.
        destroyWindows();
        throw;
    }
}

void destroyWindows()
{
    while (!created().empty()) {
        // The entry leaves the list before its window is deleted, so windows() and firstWindow()
        // do not return a window that is being destroyed. After creating A, B and C, the order
        // here is C, B, A. An empty list makes the call do nothing, so it may be repeated.
        const WindowClass* c = created().back().windowClass;
        created().pop_back();
        c->destroy();
    }
}

QList<QWidget*> windows()
{
    // The caller gets its own list, which does not follow later changes; the pointers in it are
    // good only until destroyWindows().
    QList<QWidget*> list;
    for (const Created& c : created())
        list.append(c.window);
    return list;
}

QWidget* firstWindow() { return created().empty() ? nullptr : created().front().window; }

} // namespace registry

ProgramObjects::ProgramObjects(const QString& databasePath, const QByteArray& key)
{
    // Made before the try block: if this throws, there is nothing yet to undo.
    wexarDMForm = new TwexarDMForm;
    try {
        // Windows read the database while they are created.
        ConnectDatabase(databasePath, key, requireCompleteSchema);
        registry::createWindows();
    } catch (...) {
        // C++ does not run the destructor of an object whose constructor threw, so the data module
        // is released here. No windows need handling: either connecting failed before there were
        // any, or createWindows() has already destroyed its own.
        delete wexarDMForm;
        wexarDMForm = nullptr;
        throw;
    }
}

ProgramObjects::~ProgramObjects()
{
    // The reverse of the constructor: the windows go while the data module still exists, and the
    // pointer is cleared last.
    registry::destroyWindows();
    delete wexarDMForm;
    wexarDMForm = nullptr;
}
