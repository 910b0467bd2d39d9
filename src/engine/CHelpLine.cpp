/*
 * Enters each newly built hint line through CFrameMgr::RegisterObject.
 */
#include "engine/CHelpLine.h"

#include "engine/CFrameMgr.h"

CHelpLine::CHelpLine()
{
    CFrameMgr::RegisterObject(this);
}
