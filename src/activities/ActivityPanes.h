#pragma once
// Pieces the activity panes share: their dialog template, the help popup of a list page, and
// bringing up a player whose list is filled.
#include "platform/runtime/window.h"

#include <string>

class CStudioDlg;

// Registers the template of an activity pane (a child container its browser fills), once per id.
void RegisterPaneTemplate(int nIDD);

// Shows a static help page modally in a popup at the pane's top-left corner.
void ShowHelpPopup(plat::Window& pane, const char* page);

// The start of a generated list page up to its <body>: the row highlight styles the page scripts
// switch between and the list style sheet. The video list and the paper result have always been
// written in another spelling (bOlderSpelling); each page keeps its bytes.
std::string ListPageHead(bool bOlderSpelling = false);

// The caption of the players' notices at the ends of their lists ("已到第一题!", "已到最后一节!").
constexpr const char* kNoticeCaption = "重要提示";

// Shows a player in place of every other pane, the left menu pane included, and repaints it.
void ShowPlayerPane(CStudioDlg& main, plat::Window& player);
