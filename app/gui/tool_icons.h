#pragma once
// The pictures of the tool-bar buttons, drawn for this program at run time (sharp at any scale).
#include <QIcon>

namespace zavo {

enum class ToolIcon { New, Open, Save, Print, Undo, Redo };

QIcon MakeToolIcon(ToolIcon kind);

} // namespace zavo
