/*
 * The last stored view is the current one; stepping back drops it.
 */
#include "window/keys/view_history.h"

std::optional<ShownView> ViewHistory::stepBack() {
    if (steps_.size() < 2)
        return std::nullopt;
    steps_.pop_back();
    return steps_.back();
}
