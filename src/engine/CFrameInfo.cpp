/*
 * Hands new frame data to the live question, if any.
 */
#include "engine/CFrameInfo.h"

#include "engine/CFrameMgr.h"

CFrameInfo::CFrameInfo()
{
    CFrameMgr::RegisterObject(this);
}
