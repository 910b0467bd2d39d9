#pragma once
// The dialog templates of the study shell and of the exercise activities, by resource id. They are
// containers only: each dialog places and sizes itself, and its browser fills it.
//
// Template 130 (a popup without caption or border) is the engine's picture popup, which the HTML
// popups of the exam share.

constexpr int IDD_STUDIO_DIALOG = 102;  // the main window
constexpr int IDD_EXERPLAY_DIALOG = 105;
constexpr int IDD_EXER_DIALOG = 109;
constexpr int IDD_HTML_DIALOG = 119;    // the HTML panes and the login window
constexpr int IDD_STAT_DIALOG = 120;
constexpr int IDD_PLAN_DIALOG = 124;
constexpr int IDD_INDEX_DIALOG = 126;
constexpr int IDD_HTML_POPUP = 130;     // the question picker and the tips window
constexpr int IDD_HELP_POPUP = 271;     // the help window, caption "帮助"

// Registers the templates above (once; later calls do nothing).
void RegisterShellTemplates();
