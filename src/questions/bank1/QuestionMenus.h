#pragma once
// The popup menus the questions show (flyouts of tool buttons, palette menus, context menus), as
// resource menus of the program: each a bar with one popup whose items the questions choose by
// command id. Texts are kept exactly, blanks included.
#include "platform/popups/menu.h"

#include <span>

struct CQuestionMenu {
    int nID;
    plat::Menu menu;
};

// The menus of the question banks, in id order.
std::span<const CQuestionMenu> QuestionMenus();
// Puts them into the program's resource-menu table.
void RegisterQuestionMenus();
