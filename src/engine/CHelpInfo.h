#pragma once
// The hint box of a frame and its hint lines; embedded in the frame data.
#include "engine/CObject.h"

#include <vector>

class CHelpLine;

class CHelpInfo : public CObject {
public:
    CHelpInfo() = default;
    ~CHelpInfo() override = default;

    int m_nX { 0 };      // relative to the frame window's top-left corner on the screen
    int m_nY { 0 };
    int m_nWidth { 0 };  // the hint window computes its own size unless both are above 0
    int m_nHeight { 0 };
    int m_nTrans { 1 };  // stored, never read
    std::vector<CHelpLine*> m_arrLines; // line m is entry m-1; owned by the question's object list
};
