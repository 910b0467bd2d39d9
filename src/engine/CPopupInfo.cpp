/*
 * Passes each new placement record to CFrameMgr::RegisterObject during construction.
 */
#include "engine/CPopupInfo.h"

#include "engine/CFrameMgr.h"

CPopupInfo::CPopupInfo()
{
    CFrameMgr::RegisterObject(this);
}
