/*
 * Lists, reads and switches Fcitx 5 input methods by blocking D-Bus calls to its controller.
 * Requests go out through call(), and replies that carry a single text come back through
 * firstText(), which turns an error into an empty string, so a silent daemon looks like one with
 * nothing to report. names() needs two calls in order, first the current group's name, then the
 * contents of that group. No answer is kept between calls.
 */
#include "platform/system/inputmethod_fcitx5.h"

#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMessage>

namespace sys {
namespace {

const int kTimeoutMs = 1000;

QDBusMessage call(const QDBusConnection& bus, const QString& method, const QVariantList& arguments = {})
{
    QDBusMessage message = QDBusMessage::createMethodCall(QStringLiteral("org.fcitx.Fcitx5"), QStringLiteral("/controller"),
                                                          QStringLiteral("org.fcitx.Fcitx.Controller1"), method);
    message.setArguments(arguments);
    // Holds up the calling thread for up to kTimeoutMs. A timeout comes back as an error message,
    // which the type tests on the replies filter out.
    return bus.call(message, QDBus::Block, kTimeoutMs);
}

QString firstText(const QDBusMessage& reply)
{
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return {};
    return reply.arguments().constFirst().toString();
}

} // namespace

Fcitx5InputMethods::Fcitx5InputMethods(const QDBusConnection& bus) : bus_(bus) {}

bool Fcitx5InputMethods::answers() const
{
    return bus_.isConnected() && bus_.interface()
           && bus_.interface()->isServiceRegistered(QStringLiteral("org.fcitx.Fcitx5")).value();
}

QStringList Fcitx5InputMethods::names()
{
    const QString group = firstText(call(bus_, QStringLiteral("CurrentInputMethodGroup")));
    if (group.isEmpty())
        return {};
    // (layout, [(input method, layout)])
    const QDBusMessage reply = call(bus_, QStringLiteral("InputMethodGroupInfo"), {group});
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() < 2)
        return {};
    const auto items = reply.arguments().at(1).value<QDBusArgument>();
    // The loop below reads pairs of strings, so a reply of another shape has to be turned away
    // before beginArray().
    if (items.currentSignature() != QLatin1String("a(ss)"))
        return {};
    QStringList names;
    items.beginArray();
    while (!items.atEnd()) {
        QString name;
        QString layout;
        items.beginStructure();
        items >> name >> layout;
        items.endStructure();
        names.append(name);
    }
    items.endArray();
    return names;
}

QString Fcitx5InputMethods::current() { return firstText(call(bus_, QStringLiteral("CurrentInputMethod"))); }

bool Fcitx5InputMethods::canSwitch()
{
    // The controller acts on the input context that had the focus last, even when none has
    // it now, as while a window that has just opened waits for its own.
    const QString contexts = firstText(call(bus_, QStringLiteral("DebugInfo")));
    // False only when the text has "focus:" entries and none of them is "focus:1". An empty text,
    // as after a failed call, has no entry and so permits the switch.
    return !contexts.contains(QLatin1String("focus:")) || contexts.contains(QLatin1String("focus:1"));
}

void Fcitx5InputMethods::activate(const QString& name) { call(bus_, QStringLiteral("SetCurrentIM"), {name}); }

} // namespace sys
