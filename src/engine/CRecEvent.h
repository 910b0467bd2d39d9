#pragma once
// One step of a demonstration, read from the script ".slide.scr".
#include "engine/CObject.h"

#include <cstdint>
#include <string>

class CRecEvent : public CObject {
public:
    enum Type {
        Delay = 1,
        MoveTo = 2,
        LeftDown = 3,
        LeftUp = 4,
        RightDown = 5,
        RightUp = 6,
        LeftClick = 7,
        LeftDoubleClick = 8,
        RightClick = 9,
        KeyDown = 10,
        KeyUp = 11,
        InputFocus = 12,
        Goto = 13,
    };

    CRecEvent() = default;
    ~CRecEvent() override = default;

    int m_nType { 0 };
    int m_nMsg { 0 }; // the window message the step stands for, or 0; kept, not used by the replay
    int m_nX { 0 };   // x of a cursor move, or the virtual-key code of a key step
    int m_nY { 0 };   // y of a move, a delay, a frame number, a scan code or the number after a mouse keyword
    std::string m_pszText; // the text of an InputFocus step (UTF-8); the step owns it
};
