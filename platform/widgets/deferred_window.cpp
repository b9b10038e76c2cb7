/*
 * Builds a window's controls once, on first need, and then passes the window to the registered
 * hooks in turn. The free functions wrap the method for callers that must not let a database error
 * through, or that hold just a QWidget.
 */
#include "platform/widgets/deferred_window.h"

#include "platform/db/error.h"
#include "platform/widgets/interaction.h"

#include <QWidget>
#include <vector>

namespace ui {
namespace {

// A static inside the function exists from the first call on, so hooks may be added even during
// static initialisation.
std::vector<std::function<void(QWidget*)>>& builtHooks()
{
    static std::vector<std::function<void(QWidget*)>> hooks;
    return hooks;
}

} // namespace

void DeferredBuild::ensureBuilt()
{
    if (built_)
        return;
    // Set first: code run by the build may reach the window again.
    built_ = true;
    buildControls();
    // A hook added later is not called for windows built before it.
    for (const auto& hook : builtHooks())
        hook(builtWindow());
}

void DeferredBuild::addBuiltHook(std::function<void(QWidget*)> hook) { builtHooks().push_back(std::move(hook)); }

void ensureBuiltShowingErrors(DeferredBuild* window)
{
    try {
        window->ensureBuilt();
    } catch (const db::DbError& e) {
        showError(e.message());
    }
}

void ensureBuilt(QWidget* window)
{
    // A null pointer or a window that does not defer its controls fails the cast and is left
    // alone.
    if (auto* deferred = dynamic_cast<DeferredBuild*>(window))
        deferred->ensureBuilt();
}

} // namespace ui
