#include "platform/system/inputmethod.h"

#include "platform/system/inputmethod_fcitx5.h"
#include "platform/system/inputmethod_ibus.h"

namespace sys {
namespace {

InputMethods* replacement = nullptr;

// A switch is tried until it has taken for a second, for ten seconds at most: a window
// that has just opened, on a busy machine, takes a while to reach the daemon.
const int kRetryMs = 100;
const int kRetries = 100;
const int kHeldAfterTaking = 10;

class NoInputMethods final : public InputMethods {
public:
    QStringList names() override { return {}; }
    void switchTo(const QString&) override {}
    void switchBack() override {}
};

InputFramework frameworkOfModule(const QString& module)
{
    const QString name = module.trimmed().toLower();
    if (name.startsWith(QLatin1String("fcitx")))
        return InputFramework::Fcitx5;
    if (name == QLatin1String("ibus"))
        return InputFramework::IBus;
    return InputFramework::None;
}

InputMethods* desktopInputMethods()
{
    // Both live as long as the program: their bus connections must not outlive Qt.
    auto* fcitx5 = new Fcitx5InputMethods;
    if (namedInputFramework(qEnvironmentVariable("QT_IM_MODULE"), qEnvironmentVariable("GTK_IM_MODULE"),
                            qEnvironmentVariable("XMODIFIERS"))
        != InputFramework::IBus) {
        if (fcitx5->answers())
            return fcitx5;
    }
    auto* ibus = new IbusInputMethods;
    if (ibus->answers())
        return ibus;
    if (fcitx5->answers())
        return fcitx5;
    return new NoInputMethods;
}

} // namespace

DaemonInputMethods::DaemonInputMethods()
{
    retryTimer_.setSingleShot(true);
    QObject::connect(&retryTimer_, &QTimer::timeout, &retryTimer_, [this] { retry(); });
}

bool DaemonInputMethods::trySwitch(const QString& name)
{
    if (!canSwitch())
        return false;
    const QString before = current();
    if (before == name)
        return true;
    activate(name);
    if (current() != name)
        return false;
    if (!switched_) {
        // With nothing active before, the first of the list is the plain keyboard.
        previous_ = before.isEmpty() ? names().value(0) : before;
        switched_ = true;
    }
    return true;
}

void DaemonInputMethods::retry()
{
    // Held for a moment even once taken: a window that has just opened gets its own input
    // context at the daemon only after the switch may have reached the one before it.
    if (pending_.isEmpty())
        return;
    if (trySwitch(pending_))
        ++taken_;
    if (--retries_ < 0 || taken_ > kHeldAfterTaking)
        pending_.clear();
    else
        retryTimer_.start(kRetryMs);
}

void DaemonInputMethods::switchTo(const QString& name)
{
    retryTimer_.stop();
    pending_ = name;
    retries_ = kRetries;
    taken_ = 0;
    if (name.isEmpty())
        return;
    // First once the event loop has run, so that Qt has told the daemon of the focus change.
    retryTimer_.start(0);
}

void DaemonInputMethods::switchBack()
{
    pending_.clear();
    retryTimer_.stop();
    if (!switched_)
        return;
    if (previous_.isEmpty()) {
        switched_ = false;
        return;
    }
    activate(previous_);
    switched_ = current() != previous_;
}

InputFramework namedInputFramework(const QString& qtModule, const QString& gtkModule, const QString& xModifiers)
{
    for (const QString& module : {qtModule, gtkModule})
        if (const InputFramework framework = frameworkOfModule(module); framework != InputFramework::None)
            return framework;
    const qsizetype at = xModifiers.indexOf(QLatin1String("@im="));
    if (at < 0)
        return InputFramework::None;
    return frameworkOfModule(xModifiers.mid(at + 4).section(QLatin1Char('@'), 0, 0));
}

InputMethods& inputMethods()
{
    if (replacement)
        return *replacement;
    static InputMethods* const desktop = desktopInputMethods();
    return *desktop;
}

void setInputMethods(InputMethods* methods) { replacement = methods; }

} // namespace sys
