// Moving the view sideways by the keyboard: a region of the same size next
// to the current one, a third of its width or height away in the direction
// the map shows, held inside the grid.
#pragma once

#include <optional>

#include "melody/profile.h"

enum class PanDirection { West, East, North, South };

// The moved view, or none when it cannot move that way: a move that would
// leave the grid (columns 0 to `columns`, rows 0 to `rows`) stops at its
// edge, and a view that already touches or passes that edge stays. A
// mirrored view moves the way its picture does.
std::optional<orolune::melody::View> pannedView(const orolune::melody::View& view,
                                                PanDirection direction, double columns,
                                                double rows);
