#pragma once
// A progress bar following the common scheme; nothing constructs it.
#include "engine/CControlWnd.h"

class CProgressCtrlEx : public CControlWnd {
};
