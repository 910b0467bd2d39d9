#pragma once
// The activities (exercise and video lists and players, the papers and the exam player, the
// review) sit above the shell. The main window keeps their panes as pointers it never follows
// itself: it reaches them through these hooks, which the activities install
// (InstallStudioActivities) before the main window is made. Without them the main window has no
// activity panes and their buttons and links do nothing.
#include "platform/base/handle.h"

#include <cstdint>
#include <functional>

class CKM;
class CStudioDlg;
class CTest;

struct CStudioActivityHooks {
    // Creates activity pane nPane (a CStudioDlg::Pane) with CStudioDlg::AddPane.
    std::function<void(CStudioDlg&, int nPane)> m_pfnCreatePane;
    // The learner's settings the panes hold, read as the main window closes: the player's options
    // into the two numbers, the paper list's options into the main window.
    std::function<void(CStudioDlg&, int& nAutoNext, int& nAutoHelp)> m_pfnReadSettings;
    // A chapter link: the exercise list of that chapter, its keyword, sequence and status reset.
    std::function<void(CStudioDlg&, int nChapter)> m_pfnOpenExerChapter;
    // A chapter link of the video menu: the video list of that chapter from its first section.
    std::function<void(CStudioDlg&, int nChapter)> m_pfnOpenVideoChapter;
    // The toolbar buttons: each list rebuilt as it stands.
    std::function<void(CStudioDlg&)> m_pfnRebuildExerList;
    std::function<void(CStudioDlg&)> m_pfnRebuildExamList;
    std::function<void(CStudioDlg&)> m_pfnRebuildErrorList;
    // The paper list starts the exam of a paper.
    std::function<void(CStudioDlg&, CTest*)> m_pfnStartExam;
    // Whether an exam runs: its tool window is up (until the hand-in or the time-out ends it).
    std::function<bool()> m_pfnExamRunning;
    // A stop request: a running exam is handed in at once, as its time-out does.
    std::function<void()> m_pfnEndExamNow;
    // The exam tool window's picker: entry n when that window is live and has it.
    std::function<void(int n)> m_pfnGotoExamEntry;
    // The main window was activated: the live question's picture in it takes the keyboard (false:
    // there is none).
    std::function<bool(CStudioDlg&)> m_pfnFocusQuestion;
    // The key that moves the keyboard between the exam's windows, pressed in a window aimed at by
    // the key-down; true when it moved it.
    std::function<bool(uint32_t vk, plat::Hwnd target)> m_pfnSwitchExamWindow;
    // A random paper and a random authoring set for the subject.
    std::function<void(CKM&)> m_pfnMakeRandomPaper;
};

extern CStudioActivityHooks g_studioActivities;
