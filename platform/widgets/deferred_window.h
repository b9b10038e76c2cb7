#pragma once

#include <functional>

class QWidget;

namespace ui {

// A window whose controls are built only when they are first needed: when it is
// first shown, or first reached through its program-wide instance
// (WindowInstance). Start-up creates every window, and most of them are never
// opened in a session. What the window does for the rest of the program when it
// is created stays in its constructor; building and filling its own controls
// goes into buildControls().
class DeferredBuild {
public:
    virtual ~DeferredBuild() = default;
    // Builds the controls the first time; later calls do nothing. A database
    // error while filling them reaches the caller, and the window stays built.
    void ensureBuilt();
    bool isBuilt() const { return built_; }

    // Called with every window once its controls are built, in the order the
    // hooks were added (the input-method names of its edits, for example).
    static void addBuiltHook(std::function<void(QWidget*)> hook);

protected:
    // Creates the window's controls and fills them; runs once.
    virtual void buildControls() = 0;
    // The window itself, for the hooks.
    virtual QWidget* builtWindow() = 0;

private:
    bool built_ = false;
};

// Builds the window, if it defers its controls, and shows a database error
// instead of passing it on; for showing a window from inside Qt's own calls.
void ensureBuiltShowingErrors(DeferredBuild* window);
void ensureBuilt(QWidget* window);

// Base of a deferred window: Base is QDialog, QWidget or QMainWindow (or a class
// derived from one). Showing the window builds it first.
template <class Base>
class Deferred : public Base, public DeferredBuild {
public:
    using Base::Base;

    void setVisible(bool visible) override
    {
        if (visible)
            ensureBuiltShowingErrors(this);
        Base::setVisible(visible);
    }

protected:
    QWidget* builtWindow() override { return this; }
};

} // namespace ui
