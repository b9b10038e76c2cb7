#pragma once

#include "platform/system/inputmethod.h"

#include <QDBusConnection>

namespace sys {

// IBus through its own bus, found as its clients find it. The list is the preload-engines
// setting in its order, every engine IBus knows only when that setting is empty. IBus
// has one engine for the whole desktop, so a switch holds for every program.
class IbusInputMethods final : public DaemonInputMethods {
public:
    // `address`: IBus's bus; empty looks it up (busAddress()).
    explicit IbusInputMethods(const QString& address = {});
    ~IbusInputMethods() override;
    // Whether the daemon answers on its bus.
    bool answers();
    QStringList names() override;

    // IBUS_ADDRESS, else the address in the file that ibus-daemon writes for this display;
    // empty when there is none.
    static QString busAddress();

protected:
    QString current() override;
    void activate(const QString& name) override;

private:
    bool connect();
    QStringList preloadEngines();
    QStringList allEngines();

    QString address_;
    QString connectionName_;
    QDBusConnection bus_;
};

} // namespace sys
