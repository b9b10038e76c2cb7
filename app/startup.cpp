#include "app/startup.h"

#include "app/resources.h"
#include "app/settings.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/widgets/interaction.h"

#include <QApplication>

int runProgram(QApplication& app)
{
    ensureResources();
    app.setApplicationName(QStringLiteral("澄岳养老院管理系统"));
    try {
        db::Connection connection;
        connection.open(settings::databasePath(), settings::databasePassword());
    } catch (const db::DbError& e) {
        ui::showError(e.message());
        return 1;
    } catch (const settings::SettingError& e) {
        ui::showError(e.message());
        return 1;
    }
    return app.exec();
}
