#pragma once

#include <QString>
#include <QStringList>
#include <QTimer>

namespace sys {

// The keyboard input methods of the desktop.
class InputMethods {
public:
    virtual ~InputMethods() = default;
    // The input methods the person chose in the desktop's settings, in their order.
    virtual QStringList names() = 0;
    // Switches the keyboard input to `name`; the first switch remembers what was active.
    virtual void switchTo(const QString& name) = 0;
    // Back to the input that was active before the first switch; nothing when none was made.
    virtual void switchBack() = 0;
};

// The bookkeeping of switching that both frameworks share: a switch counts only when the
// daemon reports the new method afterwards, and the method active before the first one
// is what a switch back returns to. A switch is made once the event loop has run and is
// tried again until it has held for a second (ten seconds at most, ended by a switch
// back): a window that has just opened has no input context of its own at the daemon yet.
class DaemonInputMethods : public InputMethods {
public:
    DaemonInputMethods();
    void switchTo(const QString& name) override;
    void switchBack() override;

protected:
    // The method the daemon reports as active; empty when it reports none.
    virtual QString current() = 0;
    virtual void activate(const QString& name) = 0;
    // Whether a switch now reaches the input that has the focus.
    virtual bool canSwitch() { return true; }

private:
    bool trySwitch(const QString& name);
    void retry();

    QString previous_; // active before the first switch
    bool switched_ = false;
    QString pending_; // the switch being held
    int retries_ = 0;
    int taken_ = 0; // tries that found the switch made
    QTimer retryTimer_;
};

enum class InputFramework { None, Fcitx5, IBus };

// The framework that the session's input-method settings name (QT_IM_MODULE, then
// GTK_IM_MODULE, then XMODIFIERS' "@im="); None when they name neither.
InputFramework namedInputFramework(const QString& qtModule, const QString& gtkModule, const QString& xModifiers);

// The desktop's input methods: the framework that the session names when its daemon
// answers, else the one whose daemon answers; without one the list is empty and nothing
// switches. Chosen on first use.
InputMethods& inputMethods();
// Replaces the input methods (tests); nullptr restores the desktop's. Not owned.
void setInputMethods(InputMethods* replacement);

} // namespace sys
