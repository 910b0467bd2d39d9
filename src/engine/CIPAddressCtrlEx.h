#pragma once
// An IP address field following the common scheme; nothing constructs it.
#include "engine/CControlWnd.h"

class CIPAddressCtrlEx : public CControlWnd {
};
