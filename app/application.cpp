/*
 * Event delivery goes through a guard that catches database and setting errors, shows their
 * message and reports the event as unhandled; other exceptions pass on. The Chinese locale and
 * Qt's translated texts are set up separately.
 */
#include "app/application.h"

#include "homedata/settings.h"
#include "platform/db/error.h"
#include "platform/widgets/interaction.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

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

void useChineseLocale()
{
    const QLocale chinese(QLocale::Chinese, QLocale::China);
    if (QLocale() != chinese)
        QLocale::setDefault(chinese);
}

void installChinese(QApplication& app)
{
    static QTranslator* qtTexts = nullptr;
    // Later calls skip the loading, even if the file failed to load the first time; the first
    // application passed in owns the translator.
    if (!qtTexts) {
        qtTexts = new QTranslator(&app);
        if (qtTexts->load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            QApplication::installTranslator(qtTexts);
    }
    useChineseLocale();
}
