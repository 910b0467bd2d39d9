#pragma once
// What a minimised main window leaves on the screen: the screen it lives on has no taskbar, so a
// small tab at the bottom left stands for it, and a click on the tab brings the window back.
#include "platform/runtime/runtime.h"

class CMinimizedTab : public plat::Window {
public:
    // The tab for the window hMain; a click posts it WM_SYSCOMMAND SC_RESTORE.
    explicit CMinimizedTab(plat::Hwnd hMain);
    ~CMinimizedTab() override;

protected:
    intptr_t window_proc(uint32_t msg, uintptr_t wparam, intptr_t lparam) override;

private:
    plat::Hwnd m_hMain { plat::kNoWindow };
};
