// Several listeners on one of the window's std::function hooks: a listener
// added later runs after the ones already there.
#pragma once

#include <functional>
#include <utility>

inline void alsoCall(std::function<void()>& hook, std::function<void()> listener) {
    hook = [before = std::move(hook), listener = std::move(listener)] {
        if (before)
            before();
        listener();
    };
}
