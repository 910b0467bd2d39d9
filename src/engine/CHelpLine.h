#pragma once
// One hint line of a frame. Hint line m of frame n describes accepted method m of that frame's step.
#include "engine/CObject.h"
#include "platform/base/color.h"

#include <string>

class CHelpLine : public CObject {
public:
    // Registers the line with the live question, which owns it.
    CHelpLine();
    ~CHelpLine() override = default;

    plat::ColorRef m_crColor { 0 }; // kept with the line, never displayed
    std::string m_strText;          // HTML, written into the hint page as it is
    int m_bUsed { 0 };              // the method was used, in this run or an earlier one
    int m_bSaved { 0 };             // the method is already in the method state table
};
