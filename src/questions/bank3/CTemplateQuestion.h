#pragma once
// Questions 1260 to 1400 only show their frames: each is a class of its own (CTM1260 ... CTM1400)
// that installs the six default hooks on every frame it is asked to set up and builds nothing. No
// hook records a method or moves to another frame, so nothing the learner does counts as a step.
//
// The classes differ only in their names; CTM_TEMPLATE_CLASS writes one. Their hooks share the
// bodies below.
#include "engine/CFrameMgr.h"

namespace template_question {

using KeyHook = CFrameMgr::KeyHook;
using MouseHook = int (*)();

struct CHooks {
    KeyHook pfnKey { nullptr };
    MouseHook pfnLButtonDblClk { nullptr };
    MouseHook pfnRButtonDown { nullptr };
    MouseHook pfnRButtonUp { nullptr };
    MouseHook pfnLButtonDown { nullptr };
    MouseHook pfnLButtonUp { nullptr };
};

// Frame n's set-up: nothing outside 1..frame count; otherwise the key hook, then the window's
// double-click, right-down, right-up, left-down and left-up hooks, in that order.
void SetupFrame(CFrameMgr& question, int n, const CHooks& hooks);
// Every key is ignored.
int IgnoreKey(int nVirtKey, int, int);
// On frame 1 the cursor is read in the frame's client pixels and nothing is tested; other frames
// return at once.
int ReadCursorOnFirstFrame();
int Nothing();

} // namespace template_question

#define CTM_TEMPLATE_CLASS(cls)                                                                               \
    class cls final : public CFrameMgr {                                                                      \
    public:                                                                                                   \
        cls() = default;                                                                                      \
        ~cls() override = default;                                                                            \
        void SetupFrame(int n) override                                                                       \
        {                                                                                                     \
            template_question::SetupFrame(*this, n,                                                           \
                { &OnKeyDown, &OnLButtonDblClk, &OnRButtonDown, &OnRButtonUp, &OnLButtonDown, &OnLButtonUp }); \
        }                                                                                                     \
        static int OnKeyDown(int nVirtKey, int a, int b) { return template_question::IgnoreKey(nVirtKey, a, b); } \
        static int OnRButtonDown() { return template_question::ReadCursorOnFirstFrame(); }                    \
        static int OnRButtonUp() { return template_question::Nothing(); }                                     \
        static int OnLButtonDown() { return template_question::ReadCursorOnFirstFrame(); }                    \
        static int OnLButtonUp() { return template_question::ReadCursorOnFirstFrame(); }                      \
        static int OnLButtonDblClk() { return template_question::ReadCursorOnFirstFrame(); }                  \
    };
