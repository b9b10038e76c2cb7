#pragma once

#include <QString>
#include <QStringList>

namespace sys {

// The keyboard input methods of the desktop.
class InputMethods {
public:
    virtual ~InputMethods() = default;
    // The installed input methods, in the order the system lists them.
    virtual QStringList names() = 0;
    // Switches the keyboard input to `name`; the first switch remembers what was active.
    virtual void switchTo(const QString& name) = 0;
    // Back to the input that was active before the first switch; nothing when none was made.
    virtual void switchBack() = 0;
};

// IBus through its command-line program, run with argument lists (no shell).
// Without the program, or without its daemon, the list is empty and nothing switches.
// IBus has one engine for the whole desktop, so a switch holds for every program.
class IbusInputMethods final : public InputMethods {
public:
    // `program`: the ibus program; empty looks it up on the PATH.
    explicit IbusInputMethods(const QString& program = {});
    QStringList names() override;
    void switchTo(const QString& name) override;
    void switchBack() override;

    // Engine names from the output of "ibus list-engine", with or without --name-only.
    static QStringList parseEngineList(const QString& output);

private:
    bool run(const QStringList& arguments, QString* output = nullptr) const;

    QString program_;
    QString default_; // the engine active before the first switch
    QString current_; // the engine of the last switch; empty when switched back
    bool defaultRead_ = false;
};

InputMethods& inputMethods();
// Replaces the input methods (tests); nullptr restores IBus. Not owned.
void setInputMethods(InputMethods* replacement);

} // namespace sys
