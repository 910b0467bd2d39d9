#pragma once
// The data of one frame, read from the frame script.
#include "engine/CHelpInfo.h"
#include "engine/CObject.h"
#include "platform/base/geometry.h"
#include "platform/draw/image.h"

#include <string>

class CFrame;

class CFrameInfo : public CObject {
public:
    // Registers the frame data with the live question, which owns it.
    CFrameInfo();
    ~CFrameInfo() override = default;

    std::string m_strBkPicture;
    std::string m_strOverlayPicture; // empty: no second picture
    plat::Point m_ptBk {};           // stored; the background is always drawn at (0, 0)
    plat::Point m_ptOverlay {};
    std::string m_strFocus;          // focus outline items, as read
    CHelpInfo m_helpInfo;
    int m_nFrame { 0 };              // counted from 1
    int m_bSetUp { 0 };              // the question class has set the frame up
    CFrame* m_pFrame { nullptr };    // the frame's window, owned by the question's window list

    // The background as found while the script was read, so the window builder need not look it
    // up (and decode it) a second time.
    plat::ImageRef m_imgBk;
    // The frame window is sized but its pictures are still being decoded.
    bool m_bPicturesPending { false };
};
