#include "app/application.h"

#include "app/settings.h"
#include "platform/db/error.h"
#include "platform/widgets/interaction.h"

bool RunGuarded(const std::function<bool()>& handle)
{
    try {
        return handle();
    } catch (const db::DbError& e) {
        ui::showError(e.message());
    } catch (const settings::SettingError& e) {
        ui::showError(e.message());
    }
    return false;
}

bool ProgramApplication::notify(QObject* receiver, QEvent* event)
{
    return RunGuarded([&] { return QApplication::notify(receiver, event); });
}
