#pragma once
// The window of one frame of a question: an 800 x 600 picture inside the player at the question's
// frame origin. It hands every mouse event to the hook the question installed, passes key-downs to
// the question's key hook, runs the blink step of the hint display and places the windows other
// parts attach to it (menu panes, the hint window). The last frame carries the finish box.
#include "engine/CBkDialog.h"

#include <memory>
#include <string>

namespace media {
class Player;
class VideoWindow;
}

class CButtonST;
class CMemReader;
class CMemStream;
struct CFrameVideo;
class CFinishDlg;
class CFrameInfo;
class CFrameMgr;
class CHelpDlg;

class CFrame : public CBkDialog {
public:
    static constexpr int kTemplate = 129;

    explicit CFrame(plat::Window* pParent = nullptr);
    CFrame(int nIDTemplate, plat::Window* pParent); // nothing calls it
    ~CFrame() override = default;

    int OnInitDialog() override;

    // Moves the relative popups to the frame's screen top-left + (x, y), then the absolute ones to
    // (x, y); neither move changes size or stacking order.
    void RepositionChildren();
    // The timer handler; frame switching and the players call it with 100 for one blink step.
    void OnTimer(uintptr_t nIDEvent);
    // Called on the current frame just before its hint window is shown. Empty.
    virtual void PrepareHint();
    // Shows the hint window of frame nFrame (pInfo its data) over this frame, made on first use
    // when the frame has hint lines, and starts the blink of the outlines and marked buttons.
    void ShowHintWindow(CFrameInfo* pInfo, int nFrame);
    // Takes the hint down: hides the hint window, clears the blink state and unmarks the picture
    // buttons; the focus outlines are repainted away when bOutlinesShown. The blink timer is the
    // caller's.
    void TakeDownHint(bool bOutlinesShown);
    // Stops the blink timer and takes the hint down, whatever phase the blink is in: no outline
    // and no marked button stays drawn (a blink step run after the timer stopped would draw them
    // again when the phase was off).
    void StopHint();
    // Plays the video of that name from the video table, in a child window at (x, y), cx x cy;
    // it starts at once and nothing stops it. Nothing calls it.
    void PlayFrameVideo(const std::string& strFileName, int x, int y, int cx, int cy);

    CFrameMgr* m_pFrameMgr { nullptr };
    CHelpDlg* m_pHelpDlg { nullptr };
    CFinishDlg* m_pFinishDlg { nullptr };
    CFrameInfo* m_pFrameInfo { nullptr };
    CBkDialog* m_pTimerTarget { this };
    // The in-frame video player (PlayFrameVideo): each start replaces them. The frame keeps what
    // the last start left and releases it when it goes.
    plat::Window* m_pVideoWnd { nullptr };         // the child window the video sits in
    media::Player* m_pFilterGraph { nullptr };     // renders and runs the source
    media::VideoWindow* m_pVideoWindow { nullptr }; // the player's picture, filling m_pVideoWnd
    CMemStream* m_pMemStream { nullptr };
    CMemReader* m_pMemReader { nullptr };
    int m_bHintShown { 0 };
    int m_bDelayClick { 0 }; // nothing sets it

protected:
    intptr_t window_proc(uint32_t msg, uintptr_t wparam, intptr_t lparam) override;
    bool PreTranslateMessage(plat::Message& msg) override;

private:
    void CallHook(Hook pfnHook);

    // Owns what the video members point to, and every child window a start made.
    std::shared_ptr<CFrameVideo> m_pVideo;
};
