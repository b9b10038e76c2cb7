#include "app/startup.h"

#include "app/application.h"
#include "app/inputmethod.h"
#include "app/registry.h"
#include "app/splash.h"
#include "homedata/database_file.h"
#include "homedata/resources.h"
#include "homedata/settings.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/system/inifile.h"
#include "platform/widgets/dialog_rules.h"
#include "platform/widgets/interaction.h"
#include "platform/widgets/style.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QPointer>
#include <QThread>
#include <exception>
#include <fontconfig/fontconfig.h>
#include <future>
#include <malloc.h>

namespace {

class CloseWatcher final : public QObject {
public:
    CloseWatcher(QWidget* window, std::function<void()> quit) : QObject(window), window_(window), quit_(std::move(quit))
    {
        window->installEventFilter(this);
        if (auto* dialog = qobject_cast<QDialog*>(window))
            connect(dialog, &QDialog::rejected, this, [this] { quit_(); });
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Whether the close is accepted is known only after the window has handled it.
        if (watched == window_ && event->type() == QEvent::Close)
            QMetaObject::invokeMethod(
                this,
                [this] {
                    if (window_ && !window_->isVisible())
                        quit_();
                },
                Qt::QueuedConnection);
        return false;
    }

private:
    QPointer<QWidget> window_;
    std::function<void()> quit_;
};

} // namespace

QString secondCopyMessage(const QString& databasePath)
{
    return QStringLiteral("数据库文件“%1”正由本系统的另一份程序使用，本系统同一时间只能有一份在使用它。"
                          "请先退出另一份程序（也可能在另一位用户的桌面上），然后再启动。")
        .arg(QDir::toNativeSeparators(databasePath));
}

namespace {

// The reason, when the lock is held by another copy or cannot be made; empty
// when it is taken. A missing database file takes no lock: opening it says what
// is wrong.
QString takeSession(const QString& databasePath, std::unique_ptr<sys::SessionLock>& session)
{
    if (!QFileInfo(databasePath).isFile())
        return {};
    QString error;
    session = sys::SessionLock::acquire(databasePath, &error);
    if (session)
        return {};
    if (error.isEmpty())
        return secondCopyMessage(databasePath);
    return QStringLiteral("无法在数据库文件“%1”所在的文件夹中建立锁文件（%2）。"
                          "请让当前用户对该文件夹有写入权限，然后重新启动本系统。")
        .arg(QDir::toNativeSeparators(databasePath), error);
}

// Reads the password now and starts opening the file with it, as the program's
// objects open it. The result gives the password, or throws what reading it threw.
std::function<QByteArray()> passwordAhead(const QString& databasePath, const std::function<QByteArray()>& password)
{
    try {
        QByteArray passphrase = password();
        db::Connection::openAhead(databasePath, passphrase, requireCompleteSchema);
        return [passphrase] { return passphrase; };
    } catch (...) {
        return [error = std::current_exception()]() -> QByteArray { std::rethrow_exception(error); };
    }
}

// Fontconfig's set-up, reading its files and caches, needs no application object
// and takes longer than making one; the font database waits for it.
std::shared_future<void> readFontConfiguration()
{
    return std::async(std::launch::async, [] { FcInit(); }).share();
}

} // namespace

OpeningStarted startOpening(const QString& databasePath, const std::function<QByteArray()>& password)
{
    // Qt takes the first thread that uses one of its objects for the main thread,
    // and the threads started here use them before the application object exists.
    QThread::currentThread();
    useChineseLocale();
    ensureResources();
    // The schema the opening checks the file against is made first.
    prepareSchemaCheck();
    OpeningStarted opening{databasePath, nullptr, {}, password, readFontConfiguration()};
    opening.refusal = takeSession(databasePath, opening.session);
    if (opening.refusal.isEmpty())
        opening.password = passwordAhead(databasePath, password);
    return opening;
}

std::unique_ptr<RunningProgram> startProgram(QApplication& app, const QString& databasePath,
                                             const std::function<QByteArray()>& password)
{
    return startProgram(app, startOpening(databasePath, password));
}

std::unique_ptr<RunningProgram> startProgram(QApplication& app, OpeningStarted opening)
{
    // Reading the desktop's fonts takes as long as the rest of the start-up
    // before the first text: done meanwhile (the font database is thread-safe).
    auto fonts = std::async(std::launch::async, [configuration = opening.fontConfiguration] {
        configuration.wait();
        QFontDatabase::families();
    });
    app.setApplicationName(QStringLiteral("澄岳养老院管理系统"));
    installChinese(app);
    ui::applyApplicationStyle(app);
    ui::installDialogRules(app);
    ShowSplash();
    // Loading the font that the windows' texts take is as slow as opening the
    // file: it is done while the file is opened, before the first window needs it.
    // A few characters of each script load its face; every other glyph is loaded
    // (and kept in memory) only when a text that has it is drawn.
    fonts.wait();
    QFontMetrics(QApplication::font()).horizontalAdvance(QStringLiteral("用户 0123456789 ABC abc"));
    std::unique_ptr<RunningProgram> program;
    try {
        if (!opening.refusal.isEmpty())
            ui::showError(opening.refusal);
        else
            program.reset(
                new RunningProgram{std::move(opening.session), ProgramObjects(opening.databasePath, opening.password())});
    } catch (const db::DbError& e) {
        ui::showError(e.message());
    } catch (const settings::SettingError& e) {
        ui::showError(e.message());
    }
    if (!program) {
        FreeSplash();
        return nullptr;
    }
    // Start-up's threads are done; what they freed (fontconfig's font list above
    // all) stays in their malloc arenas unless it is handed back.
    malloc_trim(0);
    ApplyInputMethod(sys::readIniText(QStringLiteral("wexar"), QStringLiteral("Input"), QString()));
    return program;
}

void quitWhenClosed(QWidget* window, std::function<void()> quit) { new CloseWatcher(window, std::move(quit)); }

int runProgram(QApplication& app, OpeningStarted opening)
{
    const std::unique_ptr<RunningProgram> program = startProgram(app, std::move(opening));
    if (!program)
        return 1;
    int code = 0;
    if (QWidget* first = registry::firstWindow()) {
        // The program ends with its first window, not with its last visible one.
        app.setQuitOnLastWindowClosed(false);
        quitWhenClosed(first, [] { QCoreApplication::quit(); });
        first->show();
        code = app.exec();
    }
    FreeSplash();
    return code;
}
