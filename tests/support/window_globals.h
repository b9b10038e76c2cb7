#pragma once

#include "platform/widgets/window_instance.h"

#include <functional>
#include <utility>
#include <vector>

// The window globals a fixture sets (wexarDMForm, mainForm, xtszForm...). At the
// end, last set first, the windows it created are deleted and every global it set
// is cleared again, so no test leaves a dangling global for the next.
class WindowGlobals {
public:
    WindowGlobals() = default;
    WindowGlobals(const WindowGlobals&) = delete;
    WindowGlobals& operator=(const WindowGlobals&) = delete;
    ~WindowGlobals() { clear(); }

    // Creates the window, points its global (a window instance, or the data
    // module's plain pointer) at it and returns it.
    template <typename Window, typename... Args>
    Window* create(WindowInstance<Window>& global, Args&&... args)
    {
        return make<Window>(global, std::forward<Args>(args)...);
    }
    template <typename Window, typename... Args>
    Window* create(Window*& global, Args&&... args)
    {
        return make<Window>(global, std::forward<Args>(args)...);
    }

    // Points the global at a window the fixture holds itself.
    template <typename Window>
    void point(WindowInstance<Window>& global, Window* window)
    {
        set(global, window);
    }
    template <typename Window>
    void point(Window*& global, Window* window)
    {
        set(global, window);
    }

    // Ends every create() and point() so far, last first.
    void clear()
    {
        while (!undo_.empty()) {
            const std::function<void()> undo = std::move(undo_.back());
            undo_.pop_back();
            undo();
        }
    }

private:
    template <typename Window, typename Global, typename... Args>
    Window* make(Global& global, Args&&... args)
    {
        Window* window = new Window(std::forward<Args>(args)...);
        global = window;
        undo_.push_back([&global, window] {
            delete window;
            global = nullptr;
        });
        return window;
    }
    template <typename Global, typename Window>
    void set(Global& global, Window* window)
    {
        global = window;
        undo_.push_back([&global] { global = nullptr; });
    }

    std::vector<std::function<void()>> undo_;
};
