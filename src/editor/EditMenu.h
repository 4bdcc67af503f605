#pragma once

#include <functional>
#include <utility>
#include <vector>

class QMenu;

// The edit menu of the rich-text controls (menu 119): undo, redo, cut, copy,
// paste, save as text, delete, select all and font, every item disabled, in
// the user-interface language. Each entry of the rules enables its command
// when its flag is set and runs the action when it is chosen.
using EditMenuRule = std::pair<int, std::pair<bool, std::function<void()>>>;
void AddEditMenuItems(QMenu &menu, const std::vector<EditMenuRule> &rules);
