#pragma once
// The picture button: an owner-drawn push button showing a hot picture while the mouse is over it or
// it is pressed and a normal picture otherwise, each with the key colour RGB(255, 238, 255) letting
// the background show. It offers hover, click, leave and right-button callbacks, a tooltip, a
// check-box mode and a highlight frame that the hint's blink step switches on and off. It is the
// title and item button of the picture menu, the simulated desktop's button and the video player's
// buttons outside questions.
//
// Pictures are shared images: the button holds references and keys out the background colour in a
// copy, so a picture it shows is never changed or freed under another holder.
#include "platform/base/color.h"
#include "platform/base/geometry.h"
#include "platform/controls/button.h"
#include "platform/draw/image.h"
#include "platform/popups/tooltip.h"

#include <memory>
#include <string>

namespace plat {
class DC;
}

class CButtonST : public plat::Button {
public:
    using Callback = int (*)();

    // Result codes.
    static constexpr int BTNST_OK = 0;
    // State colour indexes.
    enum { BTNST_COLOR_BK_IN, BTNST_COLOR_FG_IN, BTNST_COLOR_BK_OUT, BTNST_COLOR_FG_OUT, BTNST_COLOR_BK_FOCUS,
        BTNST_COLOR_FG_FOCUS, BTNST_MAX_COLORS };
    // The type bits the button records from its style.
    static constexpr uint32_t kTypeBits = 0x1F;

    // While a question is live the button registers with it, which destroys and deletes it with the
    // question; bRegister 0 keeps it out (a button that is a member of another object).
    explicit CButtonST(int bRegister = 1);
    ~CButtonST() override;

    // A child button window; the id is not used to dispatch.
    bool Create(const std::string& strCaption, uint32_t dwStyle, const plat::Rect& rc, plat::Window* pParent, int nID);
    bool Create(const std::string& strCaption, uint32_t dwStyle, const plat::Rect& rc, plat::Hwnd hParent, int nID);

    // The colour arguments are not used: the key colour of both pictures is always 0xFFEEFF.
    int SetStateBitmaps(plat::ImageRef hBitmapIn, plat::ColorRef crTransIn, plat::ImageRef hBitmapOut,
        plat::ColorRef crTransOut);
    // Resizes the button to its hot picture (0 x 0 without one) and raises it to the top of its siblings.
    void FitToBitmap();
    // Only in check-box mode; always 0.
    int SetChecked(int nCheck, int bRepaint = 1);
    int GetChecked() const { return m_nCheckState; }
    void SetTipText(const char* szText, int bActivate = 1);
    // The tooltip, once SetTipText made it.
    plat::Tooltip* GetToolTip() const { return m_wndTip.get(); }

    // Draws the button as its owner-draw request asks.
    void DrawItem(plat::DC& dc, const plat::Rect& rc, bool bSelected, bool bFocused, bool bDisabled);
    virtual int PaintFace(plat::DC& dc, const plat::Rect& rc);
    virtual int PaintEdge(plat::DC& dc, const plat::Rect& rc);

    Callback m_pfnOnHover { nullptr };
    Callback m_pfnOnClick { nullptr };
    Callback m_pfnOnLeave { nullptr };
    Callback m_pfnOnRButtonDown { nullptr };
    int m_bHighlight { 0 };
    plat::ColorRef m_crHighlight { 255 };
    int m_bGreyWhenDisabled { 1 };
    int m_bHot { 0 };
    int m_bDrawPressed { 0 };
    int m_bDrawFocused { 0 };
    int m_bDrawDisabled { 0 };
    int m_bDefaultButton { 0 };
    int m_bCheckBoxMode { 0 };
    uint8_t m_nPictureAlign { 0 };
    plat::ColorRef m_crStateColors[BTNST_MAX_COLORS] {};
    int m_nCheckState { 0 };
    int m_nButtonType { 31 };

    struct Picture {
        plat::ImageRef image;
        // What the button draws: the picture itself when it is opaque and has no key pixel (every
        // menu picture), else a copy with the key pixels transparent and the others opaque. Made
        // once per picture and shared by every button showing it (pictures never change).
        plat::ImageRef drawn;
        explicit operator bool() const { return image != nullptr; }
    };
    Picture m_pictures[2];     // 0 hot, 1 normal

protected:
    intptr_t window_proc(uint32_t msg, uintptr_t wparam, intptr_t lparam) override;
    bool pre_translate_message(plat::Message& msg) override;
    // The button's own notifications come back to it: its drawing and its click.
    bool on_child_notify(uint32_t msg, uintptr_t wparam, intptr_t lparam, intptr_t& result) override;

private:
    void Repaint();
    void CancelHover();
    void OnClicked();
    void OnMouseMove();
    const Picture* ChoosePicture() const;
    void FreeResources();
    int SetDefaultColors(int bRepaint = 1);

    int m_bRegistered { 0 };
    std::unique_ptr<plat::Tooltip> m_wndTip;
};
