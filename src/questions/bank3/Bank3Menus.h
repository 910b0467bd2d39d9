#pragma once
// The popup menus that only bank III opens, in the shape of the other question menus.
#include "questions/bank1/QuestionMenus.h"

#include <span>

std::span<const CQuestionMenu> Bank3Menus();
