#pragma once
// The gallery's sheets: what the parameter page does not use (several sheets with tabs, two used axes,
// resizable axes, percent mode, a group whose follower takes the leader's row and column changes).
#include "table/tab_core.h"

namespace zavo::gallery {

// Adds the gallery's sheets to a control created with the toolbar and all three views.
void AddGallerySheets(TabCore& core);

} // namespace zavo::gallery
