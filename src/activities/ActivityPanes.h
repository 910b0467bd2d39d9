#pragma once
// Pieces the activity panes share: their dialog template, the help popup of a list page, and
// bringing up a player whose list is filled.
#include "platform/runtime/window.h"

#include <cstdint>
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

class CDHtmlDialog;
// A list shown again after its player: its start box takes the keys, its number selected, so the
// learner sees where they go (the button pressed to come back is hidden). Nothing when the list
// does not show.
void GiveKeysToStartBox(CDHtmlDialog* pList);

// The live question's picture on show in the top-level window `top` takes the keyboard, with its
// outline: a window activated during an exercise or an exam gives its keys there, so the question's
// shortcut works from the first press. False when no live question shows a picture there.
bool FocusQuestionPicture(plat::Hwnd top);

// The key of the program's own that moves the keyboard between the exam's windows (no question
// uses it): the window managers' switchers do not all list the tool window.
constexpr uint32_t kExamWindowKey = 0x75; // F6
// The key pressed in a window of a running exam: from the main window the tool window takes the
// keyboard, from the tool window the question's picture does. False when no exam runs or the key
// was aimed at another window (a box, a menu).
bool SwitchExamWindow(plat::Hwnd target);
