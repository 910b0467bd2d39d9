// Method recording: the detail row of every accepted action, the used mark of its hint line, and
// the first record of each method in the method state table and the method log.
#include "engine/CFrameMgr.h"

#include "core/CKM.h"
#include "core/CStudioApp.h"
#include "core/CTM.h"
#include "core/DurableWrite.h"
#include "core/Globals.h"
#include "core/ProgramFolder.h"
#include "engine/CFrameInfo.h"
#include "engine/CHelpLine.h"
#include "engine/CQuestionCallback.h"
#include "platform/base/clock.h"
#include "platform/base/files.h"
#include "platform/controls/msgbox.h"

#include <cerrno>
#include <cstdio>

int CFrameMgr::SaveMethod(int nFrame, int nMethod)
{
    if (m_bDemo)
        return 0;
    if (m_bDeletePending)
        return 1;
    CQuestionCallback guard(this);

    // The attempt id: "op" and the local start time of the attempt.
    std::tm t = plat::local_time(m_tStart);
    char opid[64];
    std::snprintf(opid, sizeof opid, "op%04d-%02d-%02d %02d:%02d:%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday,
        t.tm_hour, t.tm_min, t.tm_sec);
    CStudioApp* app = AfxGetApp();
    static constexpr std::string_view kDetailSql = "insert into tb_op_tm_detail(f_userid,f_sessionid,f_opid,f_id,f_fmindex,f_method) "
                                                   "values(?,?,?,?,?,?)";
    db::Params detail { Globals::GetUserId(), app ? app->m_strSessionId : std::string(), std::string(opid), m_nID, nFrame, nMethod };

    // Every row of a step goes with the session row, so that the run's end time follows the
    // learner's work. A frame or method outside the frame's hint lines marks nothing.
    auto writeDetail = [&](db::Connection& c) { c.execute(kDetailSql, detail); };
    if (nMethod < 1 || nMethod > GetHintLineCount(nFrame)) {
        DurableWrite::WriteStepRows("tb_op_tm_detail", writeDetail);
        plat::message_box(plat::kNoWindow, "SaveMethod 方法越界");
        return 1;
    }
    CHelpLine* line = m_arrFrames[size_t(nFrame - 1)]->m_helpInfo.m_arrLines[size_t(nMethod - 1)];
    line->m_bUsed = 1;
    if (line->m_bSaved) {
        DurableWrite::WriteStepRows("tb_op_tm_detail", writeDetail);
    } else {
        // The subject id comes from the question's record; a question without one takes the
        // subject that handed out its pictures, and has no state row to write.
        int nKmId = m_pTM ? m_pTM->m_nKmId : (PictureSubject() ? PictureSubject()->m_nID : 0);
        // The detail row and the method's first record go to the file in one commit: a run cut
        // off keeps both or neither.
        if (m_pTM)
            DurableWrite::WriteStepRows("tb_st_tmmethod", [&](db::Connection& c) {
                c.execute(kDetailSql, detail);
                c.execute("insert into tb_st_tmmethod(f_userid,f_kmid,f_id,f_fmindex,f_method) values (?,?,?,?,?)",
                    { Globals::GetUserId(), nKmId, m_nID, nFrame, nMethod });
            });
        else
            DurableWrite::WriteStepRows("tb_op_tm_detail", writeDetail);
        line->m_bSaved = 1;
        char name[64];
        std::snprintf(name, sizeof name, "tm%dmethod.dat", m_nID);
        char text[160];
        std::snprintf(text, sizeof text, "<kmid:%d><tmid:%d><fmindex:%d><method:%d>\r\n", nKmId, m_nID, nFrame, nMethod);
        std::string path = ProgramFolder::GeneratedFilePath(name);
        if (!plat::append_file(path, text) && ProgramFolder::MoveFilesAfterFailure(path, errno))
            plat::append_file(ProgramFolder::GeneratedFilePath(name), text);
    }
    return 1;
}
