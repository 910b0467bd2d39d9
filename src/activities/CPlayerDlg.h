#pragma once
// What the exercise player and the exam player have in common: the live question they own (it goes
// with the player, unrecorded, when the run ends), the demonstration's messages, keys for the
// question's hook, the hint window, and the operation row an attempt leaves behind.
#include "db/param.h"
#include "engine/CKeyHookRoute.h"
#include "engine/CTransCycleWnd.h"
#include "shell/CDHtmlDialog.h"

#include <cstdint>
#include <string>

class CFrameMgr;

class CPlayerDlg : public CDHtmlDialog {
public:
    CPlayerDlg(int nIDTemplate, int nHtmlResID);
    ~CPlayerDlg() override;

    int OnInitDialog() override;
    bool PreTranslateMessage(plat::Message& msg) override;
    bool TranslateAccelerator(plat::Message& msg) override;

    // The live question when it is this player's (and not on its way out), else null.
    CFrameMgr* LiveQuestion() const;

    // The demonstration's messages.
    intptr_t OnDemoGotoFrame(uintptr_t wParam, intptr_t lParam);
    intptr_t OnDemoSetText(uintptr_t wParam, intptr_t lParam);
    intptr_t OnDemoCircle(uintptr_t wParam, intptr_t lParam);
    intptr_t OnDemoCircleEnd(uintptr_t wParam, intptr_t lParam);

    // Shows the hint window of frame nFrame of the live question over the current frame (made on
    // first use) and starts the blink of its outlines.
    static void ShowHintWindow(CFrameMgr* pQuestion, int nFrame);
    // The hint command: shows the current frame's hint, or hides it when it is up. Nothing on the
    // last frame, which carries the finish picture.
    static void ToggleHint(CFrameMgr* pQuestion);

    // "YYYY-MM-DD HH:MM:SS" of a time, in local time.
    static std::string FormatTime(int64_t t);

    CDemoRing m_ring; // the click ring of a demonstration, held by its window handle

    static constexpr uint32_t kGiveKeysToPicture = plat::WM_APP + 0x120;

protected:
    intptr_t window_proc(uint32_t msg, uintptr_t wparam, intptr_t lparam) override;
    void on_ok() override { }
    void on_cancel() override { }

    // A demonstration runs on this player's live question.
    bool DemoRunsHere() const;
    // The page stays below the frame windows the question put over it.
    void KeepPageBelowFrames();
    // A question just started: once the player shows, its picture takes the keys (with its
    // outline) when the player's window is the active one, so the first key reaches the question.
    void GiveKeysToPicture();
    // The values of a tb_op_tm row for an attempt at question q, in the order of kAttemptInsert.
    // Times are OLE dates, or the learner's "YYYY-MM-DD HH:MM:SS" with bTextTimes (for the log).
    static db::Params AttemptRow(const CFrameMgr& q, const std::string& opid, int result, bool bTextTimes);
    static constexpr const char* kAttemptInsert = "insert into tb_op_tm (f_userid,f_sessionid,f_opid,f_kmid,f_zjid,"
                                                  "f_zsdid,f_id,f_start,f_end,f_jifen,f_result) "
                                                  "values(?,?,?,?,?,?,?,?,?,?,?)";

private:
    CKeyHookOnce m_keyHook;
};
