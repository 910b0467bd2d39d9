#include "engine/CControlScheme.h"

#include "engine/CFrameMgr.h"
#include "engine/CQuestionCallback.h"
#include "platform/runtime.h"

namespace ControlScheme {

bool Register(plat::Window* pControl)
{
    return CFrameMgr::RegisterControl(pControl) != nullptr;
}

void Unregister(plat::Window* pControl)
{
    CFrameMgr::UnregisterControl(pControl);
}

void ApplySharedFont(plat::Hwnd hWnd)
{
    if (hWnd)
        plat::set_font(hWnd, g_pSharedFont, true);
}

void Call(Callback pfn)
{
    if (!pfn)
        return;
    CQuestionCallback guard;
    pfn();
}

} // namespace ControlScheme
