/*
 * Gives the classes written by CTM_TEMPLATE_CLASS their shared bodies: SetupFrame stores the hook
 * pointers it is handed, and the hooks themselves return 0 on every path.
 */
#include "questions/bank3/CTemplateQuestion.h"

#include "engine/CFrame.h"
#include "engine/CFrameInfo.h"
#include "platform/runtime/runtime.h"

namespace template_question {

void SetupFrame(CFrameMgr& question, int n, const CHooks& hooks)
{
    if (n < 1 || n > int(question.m_arrFrames.size()))
        return;
    CFrameInfo* info = question.m_arrFrames[size_t(n - 1)];
    CFrame* w = info ? info->m_pFrame : nullptr;
    // The key hook belongs to the question, so it is set even when the frame has no window; the
    // mouse hooks below need one.
    question.m_pfnKeyHook = hooks.pfnKey;
    if (!w)
        return;
    w->m_pfnLButtonDblClkHook = hooks.pfnLButtonDblClk;
    w->m_pfnRButtonDownHook = hooks.pfnRButtonDown;
    w->m_pfnRButtonUpHook = hooks.pfnRButtonUp;
    w->m_pfnLButtonDownHook = hooks.pfnLButtonDown;
    w->m_pfnLButtonUpHook = hooks.pfnLButtonUp;
}

int IgnoreKey(int, int, int)
{
    return 0;
}

int ReadCursorOnFirstFrame()
{
    CFrameMgr* q = g_pCurrentQuestion;
    if (!q || q->m_nCurFrame != 1)
        return 0;
    CFrame* w = q->GetCurrentFrameWnd();
    if (w)
        (void)plat::screen_to_client(w->hwnd(), plat::get_cursor_pos());
    return 0;
}

int Nothing()
{
    return 0;
}

} // namespace template_question
