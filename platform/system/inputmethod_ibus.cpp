/*
 * Talks to IBus over a private bus connection that connect() opens on first use and reuses while
 * it lasts. The address comes from the constructor or from busAddress(), which rebuilds the name
 * of the file holding it from the machine id and the display. Names are then read from the preload
 * setting or, failing that, from the serialised engine descriptions, which engineName() unpacks.
 * The methods that reach the bus call connect() first, except the two private list readers, which
 * rely on names() having done so.
 */
#include "platform/system/inputmethod_ibus.h"

#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QFile>
#include <QStandardPaths>

namespace sys {
namespace {

const int kTimeoutMs = 1000;
const QString kService = QStringLiteral("org.freedesktop.IBus");
const QString kPath = QStringLiteral("/org/freedesktop/IBus");

// Service, path and interface are parameters here because requests go to the IBus service, to its
// properties and to its separate configuration service.
QDBusMessage call(const QDBusConnection& bus, const QString& service, const QString& path, const QString& interface,
                  const QString& method, const QVariantList& arguments)
{
    QDBusMessage message = QDBusMessage::createMethodCall(service, path, interface, method);
    message.setArguments(arguments);
    return bus.call(message, QDBus::Block, kTimeoutMs);
}

// The first value of a reply, out of the variants around it.
QVariant replyValue(const QDBusMessage& reply)
{
    // An error or an empty reply becomes an invalid variant, which the callers' type tests turn
    // into an empty name or list.
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return {};
    QVariant value = reply.arguments().constFirst();
    // A loop, since a value may be wrapped more than once: a property reply is itself a variant,
    // and what it holds can be another.
    while (value.metaType() == QMetaType::fromType<QDBusVariant>())
        value = value.value<QDBusVariant>().variant();
    return value;
}

QVariant property(const QDBusConnection& bus, const QString& name)
{
    return replyValue(
        call(bus, kService, kPath, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"), {kService, name}));
}

// The name of a serialised engine description: ("IBusEngineDesc", attachments, name, ...).
QString engineName(QVariant value)
{
    while (value.metaType() == QMetaType::fromType<QDBusVariant>())
        value = value.value<QDBusVariant>().variant();
    if (value.metaType() != QMetaType::fromType<QDBusArgument>())
        return {};
    const auto desc = value.value<QDBusArgument>();
    // Only the start of the signature is compared, because further members may follow the name.
    // Members before it must match exactly, as they are read in this order to reach it.
    if (!desc.currentSignature().startsWith(QLatin1String("(sa{sv}s")))
        return {};
    QString type;
    QVariantMap attachments;
    QString name;
    desc.beginStructure();
    desc >> type >> attachments >> name;
    desc.endStructure();
    // The leading type name guards against another serialised object that happens to begin with
    // the same member types.
    return type == QLatin1String("IBusEngineDesc") ? name : QString();
}

QString machineId()
{
    // In the order IBus reads them.
    for (const char* path : {"/var/lib/dbus/machine-id", "/etc/machine-id"}) {
        // A file that is missing, unreadable or blank passes the search on to the next path.
        QFile file(QString::fromLatin1(path));
        if (file.open(QIODevice::ReadOnly))
            if (const QString id = QString::fromLatin1(file.readAll()).trimmed(); !id.isEmpty())
                return id;
    }
    return {};
}

// The file name part that IBus derives from the display: "<host>-<display number>".
QString displayPart()
{
    const QString wayland = qEnvironmentVariable("WAYLAND_DISPLAY");
    if (!wayland.isEmpty())
        return wayland + QLatin1Char('-') + wayland;
    const QString display = qEnvironmentVariable("DISPLAY");
    const qsizetype colon = display.indexOf(QLatin1Char(':'));
    const QString host = colon < 0 ? display : display.left(colon);
    // Drops the screen number: "box:1.0" gives host "box" and number "1", so "box-1". ":0" has no
    // host and gives "unix-0", as does an unset DISPLAY.
    const QString number = colon < 0 ? QString() : display.mid(colon + 1).section(QLatin1Char('.'), 0, 0);
    return (host.isEmpty() ? QStringLiteral("unix") : host) + QLatin1Char('-')
           + (number.isEmpty() ? QStringLiteral("0") : number);
}

} // namespace

// The object's own address makes the connection name unique among living instances, so that two of
// them never share or close each other's connection. bus_ starts out unconnected, which makes the
// first connect() do the lookup.
IbusInputMethods::IbusInputMethods(const QString& address)
    : address_(address), connectionName_(QStringLiteral("wexar-ibus-%1").arg(quintptr(this))), bus_(QDBusConnection(QString()))
{}

// Qt keeps named connections in a table of the process. Without this the entry would outlive the
// object, and a later one at the same address would pick it up.
IbusInputMethods::~IbusInputMethods() { QDBusConnection::disconnectFromBus(connectionName_); }

QString IbusInputMethods::busAddress()
{
    const QString fromEnvironment = qEnvironmentVariable("IBUS_ADDRESS");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    const QString id = machineId();
    if (id.isEmpty())
        return {};
    QFile file(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/ibus/bus/") + id
               + QLatin1Char('-') + displayPart());
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    const QString key = QStringLiteral("IBUS_ADDRESS=");
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n')))
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed();
    return {};
}

bool IbusInputMethods::connect()
{
    if (bus_.isConnected())
        return true;
    // Looked up afresh for each new attempt, so a daemon that has come back under another address
    // is found without a new object.
    const QString address = address_.isEmpty() ? busAddress() : address_;
    if (address.isEmpty())
        return false;
    // connectToBus() hands back an existing connection of the same name, so a dead one has to be
    // removed before a new one can be opened.
    QDBusConnection::disconnectFromBus(connectionName_);
    bus_ = QDBusConnection::connectToBus(address, connectionName_);
    return bus_.isConnected();
}

bool IbusInputMethods::answers()
{
    return connect() && bus_.interface() && bus_.interface()->isServiceRegistered(kService).value();
}

QStringList IbusInputMethods::names()
{
    if (!connect())
        return {};
    const QStringList chosen = preloadEngines();
    // A failed configuration call also gives an empty list, so it too leads to the full list of
    // engines.
    return chosen.isEmpty() ? allEngines() : chosen;
}

QStringList IbusInputMethods::preloadEngines()
{
    const QVariant value = replyValue(call(bus_, QStringLiteral("org.freedesktop.IBus.Config"),
                                           QStringLiteral("/org/freedesktop/IBus/Config"),
                                           QStringLiteral("org.freedesktop.IBus.Config"), QStringLiteral("GetValue"),
                                           {QStringLiteral("general"), QStringLiteral("preload-engines")}));
    // The list may arrive still packed as a D-Bus argument or already converted by Qt; both forms
    // are accepted. An invalid value falls through to an empty list.
    if (value.metaType() == QMetaType::fromType<QDBusArgument>())
        return qdbus_cast<QStringList>(value.value<QDBusArgument>());
    return value.toStringList();
}

QStringList IbusInputMethods::allEngines()
{
    const QVariant value = property(bus_, QStringLiteral("Engines"));
    if (value.metaType() != QMetaType::fromType<QDBusArgument>())
        return {};
    const auto engines = value.value<QDBusArgument>();
    // An array of variants is expected, each holding one engine description. Anything else is
    // refused before the reading starts.
    if (engines.currentSignature() != QLatin1String("av"))
        return {};
    QStringList names;
    engines.beginArray();
    while (!engines.atEnd()) {
        QDBusVariant engine;
        engines >> engine;
        // A description that cannot be read is left out and the rest of the list is kept.
        if (const QString name = engineName(engine.variant()); !name.isEmpty())
            names.append(name);
    }
    engines.endArray();
    return names;
}

QString IbusInputMethods::current()
{
    if (!connect())
        return {};
    return engineName(property(bus_, QStringLiteral("GlobalEngine")));
}

void IbusInputMethods::activate(const QString& name)
{
    // The reply is not looked at, so a refused switch shows only when current() is asked again.
    if (connect())
        call(bus_, kService, kPath, kService, QStringLiteral("SetGlobalEngine"), {name});
}

} // namespace sys
