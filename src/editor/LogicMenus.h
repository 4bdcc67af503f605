#pragma once

#include "editor/LogicAvailability.h"

class CMessageCatalog;
class ConstructionTable;
class QMenu;
class QWidget;

// The context menus of the logic column, built from one table; every item
// carries its command id.
namespace LogicMenu {
inline constexpr int Line = 819;
inline constexpr int BelowLastLine = 824;
inline constexpr int Selection = 821;
// The menus of a line and below the last line while the state-transition option is off.
inline constexpr int LineWithoutStates = 828;
inline constexpr int BelowLastLineWithoutStates = 829;
} // namespace LogicMenu

// A new menu of that id, in its resource texts.
QMenu *CreateLogicMenu(int menuId, QWidget *parent);
// The keyword and composed texts of the items, from the construct table.
void SetLogicMenuTexts(QMenu *menu, const ConstructionTable &constructs, const CMessageCatalog &catalog);
// Items and submenus (by position) enabled or grayed.
void ApplyLogicMenuEnabling(QMenu *menu, const stMenuEnabling &enabling);
