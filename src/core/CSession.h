#pragma once
// One run as the activity report reads it from tb_op_login.
#include "core/COleDateTime.h"
#include "core/CStudioApp.h"
#include "db/param.h"

#include <string>

class CSession {
public:
    CSession() = default;
    virtual ~CSession() = default;

    std::string m_strSessionId;
    std::string m_strUserId; // not filled
    int m_nKmId { 0 };       // not filled
    COleDateTime m_dtStart;
    COleDateTime m_dtEnd;
    int m_nJifen { 0 }; // not filled
};

// The runs the reports count, as a table for a query's FROM with its parameters: the running
// program's own row is there from its start (its end follows the learner, so that a kill loses no
// study time), but its run is recorded only when it exits, so it is left out.
struct PastRunsTable {
    std::string from;
    db::Params params;
};

inline PastRunsTable PastRuns()
{
    CStudioApp* app = AfxGetApp();
    if (!app || app->m_strSessionId.empty())
        return { "tb_op_login", {} };
    return { "(SELECT * FROM tb_op_login WHERE NOT (f_sessionid = ? AND f_start = ?))",
        { app->m_strSessionId, OleDateOf(app->m_timeStart) } };
}
