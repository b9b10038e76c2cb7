#pragma once

#include "platform/widgets/deferred_window.h"

#include <cstddef>
#include <type_traits>

// The program-wide instance of a window (lfdjForm, mainForm...). Every use of it
// reaches the window with its controls built; created() gives the window as it
// was created, for the registry and the wiring, which must not build it.
template <class Window>
class WindowInstance {
public:
    WindowInstance() = default;
    WindowInstance(const WindowInstance&) = delete;
    WindowInstance& operator=(const WindowInstance&) = delete;

    WindowInstance& operator=(Window* window)
    {
        window_ = window;
        return *this;
    }

    Window* operator->() const { return built(); }
    Window& operator*() const { return *built(); }
    operator Window*() const { return built(); }
    explicit operator bool() const { return window_ != nullptr; }
    friend bool operator==(const WindowInstance& instance, std::nullptr_t) { return instance.window_ == nullptr; }

    Window* created() const { return window_; }

private:
    Window* built() const
    {
        if constexpr (std::is_base_of_v<ui::DeferredBuild, Window>)
            if (window_)
                window_->ensureBuilt();
        return window_;
    }

    Window* window_ = nullptr;
};
