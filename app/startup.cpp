#include "app/startup.h"

#include "app/application.h"
#include "app/inputmethod.h"
#include "app/registry.h"
#include "app/resources.h"
#include "app/settings.h"
#include "app/splash.h"
#include "platform/db/error.h"
#include "platform/system/inifile.h"
#include "platform/widgets/dialog_rules.h"
#include "platform/widgets/interaction.h"
#include "platform/widgets/style.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QPointer>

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
                this, [this] { if (window_ && !window_->isVisible()) quit_(); }, Qt::QueuedConnection);
        return false;
    }

private:
    QPointer<QWidget> window_;
    std::function<void()> quit_;
};

} // namespace

std::unique_ptr<ProgramObjects> startProgram(QApplication& app, const QString& databasePath,
                                             const std::function<QByteArray()>& password)
{
    ensureResources();
    app.setApplicationName(QStringLiteral("澄岳养老院管理系统"));
    installChinese(app);
    ui::applyApplicationStyle(app);
    ui::installDialogRules(app);
    ShowSplash();
    std::unique_ptr<ProgramObjects> program;
    try {
        program = std::make_unique<ProgramObjects>(databasePath, password());
    } catch (const db::DbError& e) {
        ui::showError(e.message());
    } catch (const settings::SettingError& e) {
        ui::showError(e.message());
    }
    if (!program) {
        FreeSplash();
        return nullptr;
    }
    ApplyInputMethod(sys::readIniText(QStringLiteral("wexar"), QStringLiteral("Input"), QString()));
    return program;
}

void quitWhenClosed(QWidget* window, std::function<void()> quit) { new CloseWatcher(window, std::move(quit)); }

int runProgram(QApplication& app)
{
    const std::unique_ptr<ProgramObjects> program =
        startProgram(app, settings::databasePath(), &settings::databasePassword);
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
