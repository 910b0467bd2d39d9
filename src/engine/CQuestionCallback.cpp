/*
 * Counts the running callbacks on the question and lets the last one out start a postponed
 * deletion.
 */
#include "engine/CQuestionCallback.h"

#include "engine/CFrameMgr.h"

CQuestionCallback::CQuestionCallback()
    : CQuestionCallback(g_pCurrentQuestion)
{
}

CQuestionCallback::CQuestionCallback(CFrameMgr* pQuestion)
    : m_pQuestion(pQuestion)
{
    if (m_pQuestion)
        ++m_pQuestion->m_nCallbackDepth;
}

CQuestionCallback::~CQuestionCallback()
{
    if (!m_pQuestion)
        return;
    // Inner guards leave the depth above 0, so they delete nothing.
    if (--m_pQuestion->m_nCallbackDepth == 0 && m_pQuestion->m_bDeletePending)
        CFrameMgr::DeleteAfterDispatch(m_pQuestion);
}
