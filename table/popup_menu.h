#pragma once
// The table control's pop-up menu, rebuilt before every show for the pointer position, the selection,
// the clipboard and the view: which items appear, in which groups, with which check marks, and what
// each one does. The widget turns the items into a QMenu and runs the chosen one.
#include <string>
#include <vector>

#include "table/tab_core.h"

namespace zavo {

enum class MenuAction {
    Command,       // ExecuteCommand(argument)
    InsertRow,     // InsertLine(kAxisY, argument)
    InsertColumn,  // InsertLine(kAxisX, argument)
    DeleteRows,    // DeleteSelectedLines(kAxisY)
    DeleteColumns, // DeleteSelectedLines(kAxisX)
    Autoscroll,    // the shared autoscroll flag = argument
    ColourMode,    // 3D colouring mode = argument
    ValueLabels,   // 3D value labels = argument
};

struct MenuItem {
    std::string text; // in the current language
    MenuAction action = MenuAction::Command;
    int argument = 0;
    bool checkable = false;
    bool checked = false;
    bool separatorBefore = false; // the first item of a group after another group
};

struct MenuContext {
    int x = 0; // where the menu opens, client pixels
    int y = 0;
    bool onTab = false; // opened on a sheet tab
    bool clipboardText = false;
    bool clipboardTable = false;
};

std::vector<MenuItem> BuildPopupMenu(const TabCore& core, const MenuContext& context);

// Carries out a chosen item.
ActionResult RunMenuItem(TabCore& core, const MenuItem& item);

} // namespace zavo
