#pragma once
// The base of every picture window of the simulation: frame windows and the finish box, the hint
// window, the panes of the picture menu, the simulated desktop. A dialog (made from a template) that
// paints a background picture and an optional second picture instead of its normal background,
// keeps the mouse hooks a frame calls, the popup lists that place other windows relative to it, the
// focus outlines of a frame and the picture buttons that blink with them, and routes key-downs to
// the live question's key hook.
//
// Pictures are shared images: holding one keeps it alive, and replacing or dropping it never frees
// a picture another window still shows.
#include "engine/CObject.h"
#include "platform/base/geometry.h"
#include "platform/controls/dialog.h"
#include "platform/draw/image.h"
#include "platform/runtime/runtime.h"

#include <vector>

class CButtonST;
class CFigure;
class CPopupInfo;

namespace plat {
class DC;
}

class CBkDialog : public plat::Dialog {
public:
    // A hook of the question class: a plain function called with no arguments; its result is ignored.
    using Hook = int (*)();

    // For windows created later with Create(template, parent). Registers the dialog with the live
    // question, which destroys and deletes it.
    explicit CBkDialog(plat::Window* pParent = nullptr);
    // The template constructor (hint window, taskbar properties page); registers the same way.
    CBkDialog(int nIDTemplate, plat::Window* pParent);
    ~CBkDialog() override;

    // Creates the window from a dialog template: 129 (frame windows, finish box, menu panes),
    // 130 (start-menu cascades), 135 (hint window), 137 (taskbar page). Hidden unless the template
    // says otherwise; a child of the parent, or a popup it owns, as the template's style says.
    bool Create(int nIDTemplate, plat::Window* pParent);
    bool Create(plat::Window* pParent) { return Create(m_nIDTemplate, pParent); }
    // During creation, with the template's controls made; TRUE gives the focus to the first one.
    virtual int OnInitDialog();

    // The background: x and y are ignored (the background is always drawn at (0, 0)). bOwn is
    // kept for its meaning ("the dialog holds the picture"); a held picture is only a reference.
    void SetBkBitmap(plat::ImageRef hBitmap, int bOwn, int bRedraw, int x = 0, int y = 0);
    void SetOverlayBitmap(plat::ImageRef hBitmap, int x, int y, int bRedraw);
    // Pictures that are not decoded yet: the dialog takes their sizes (the background's for
    // FitToBkBitmap) and paints neither until SetBkBitmap / SetOverlayBitmap give them.
    void SetPendingBkSize(plat::Size size)
    {
        m_hBkBitmap = nullptr;
        m_sizeBk = size;
    }
    void SetPendingOverlay(plat::Size size, int x, int y)
    {
        m_hOverlayBitmap = nullptr;
        m_sizeOverlay = size;
        m_ptOverlay = { x, y };
    }
    // Resizes the window to its background (or its pending size), keeping its position; like every move that does not
    // ask to keep the z-order, it also raises the window to the top of its siblings.
    void FitToBkBitmap();

    void AddPopupAbsolute(plat::Window* pWnd, int x, int y);
    void AddPopupRelative(plat::Window* pWnd, int x, int y);

    // Draws every focus outline, in list order.
    virtual void DrawHintFigures(plat::DC& dc);
    // One blink step: flip the phase, repaint the outlines, set the buttons' highlight to the phase.
    void BlinkStep();

    // The framework's pre-translation, as the program's classes override it.
    virtual bool PreTranslateMessage(plat::Message& msg);
    // What the dialog class does with a message nobody took: its standard keyboard navigation.
    bool DialogPreTranslate(plat::Message& msg);

    Hook m_pfnRButtonDownHook { nullptr };
    Hook m_pfnRButtonUpHook { nullptr };
    Hook m_pfnLButtonDownHook { nullptr };
    Hook m_pfnLButtonUpHook { nullptr };
    Hook m_pfnLButtonDblClkHook { nullptr };
    Hook m_pfnMouseMoveHook { nullptr };
    Hook m_pfnHScrollHook { nullptr }; // nothing sets it
    Hook m_pfnVScrollHook { nullptr }; // nothing sets it

    plat::ImageRef m_hBkBitmap;
    plat::Size m_sizeBk {};
    plat::Point m_ptBk {}; // always (0, 0)
    int m_bOwnBitmaps { 0 };
    int m_bBlinkOn { 0 };
    plat::ImageRef m_hOverlayBitmap;
    plat::Size m_sizeOverlay {};
    plat::Point m_ptOverlay {};

    std::vector<plat::Window*> m_arrChildren; // windows placed inside by their builders; nothing reads it
    std::vector<CPopupInfo*> m_arrPopupsAbs;  // at (x, y) in this dialog's parent
    std::vector<CPopupInfo*> m_arrPopupsRel;  // at the dialog's screen top-left + (x, y)
    std::vector<CFigure*> m_arrFigures;
    std::vector<CButtonST*> m_arrBlinkWnds;

    int m_nIDTemplate { 0 };

protected:
    intptr_t window_proc(uint32_t msg, uintptr_t wparam, intptr_t lparam) override;
    // The runtime's hooks, forwarding to the framework's names above; final, so that a picture
    // window overrides PreTranslateMessage and OnInitDialog and cannot skip them by overriding these.
    bool pre_translate_message(plat::Message& msg) final;
    bool on_init_dialog() final;
    // Paints the pictures and, while blinking, the outlines; answers whether it erased.
    bool OnEraseBkgnd(plat::DC& dc);
    // The key routing of picture windows: every key-down and Alt+key goes to the key hook (once per
    // key message); Alt+key goes no further; Enter and Esc skip the dialog navigation.
    bool RouteKeys(plat::Message& msg, bool bSwallowEnterEsc);
    // Whether this Tab (or Shift+Tab) leaves a child picture window for its parent dialog's next
    // stop: it would go round the window's own stops, or the window has none.
    bool TabLeaves(const plat::Message& msg) const;
};
