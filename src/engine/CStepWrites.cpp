/*
 * Switches disk syncing to deferred for the object's lifetime and books one sync after the next
 * present.
 */
#include "engine/CStepWrites.h"

#include "core/Globals.h"
#include "db/disk_sync.h"
#include "platform/present.h"

CStepWrites::CStepWrites()
{
    if (g_pConnection && g_pConnection->is_open()) {
        db::set_disk_sync_deferred(*g_pConnection, true);
        m_bDeferred = true;
    }
}

CStepWrites::~CStepWrites()
{
    if (!m_bDeferred || !g_pConnection)
        return;
    db::set_disk_sync_deferred(*g_pConnection, false);
    // This runs later, when the connection may be gone, hence the second test.
    plat::after_next_present([] {
        if (g_pConnection)
            db::sync_to_disk(*g_pConnection);
    });
}
