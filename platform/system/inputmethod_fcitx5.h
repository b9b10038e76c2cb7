#pragma once

#include "platform/system/inputmethod.h"

#include <QDBusConnection>

namespace sys {

// Fcitx 5 through its controller on the session bus. The list is the current group's
// input methods in their order, by unique name ("keyboard-us", "pinyin"); the first is
// the plain keyboard.
class Fcitx5InputMethods final : public DaemonInputMethods {
public:
    explicit Fcitx5InputMethods(const QDBusConnection& bus = QDBusConnection::sessionBus());
    // Whether the daemon is on the bus.
    bool answers() const;
    QStringList names() override;

protected:
    QString current() override;
    void activate(const QString& name) override;
    bool canSwitch() override;

private:
    QDBusConnection bus_;
};

} // namespace sys
