/*
 * Tests one question record against three independent filters, difficulty, practice need and text,
 * and returns 1 only when all three pass.
 */
#include "core/CTM.h"

int CTM::CheckCondition(int nMode, int nNeed, const std::string& strText) const
{
    bool modeOk = false;
    switch (nMode) {
    case 0: modeOk = true; break;
    case 1: modeOk = m_nDiff == 2; break;
    case 2: modeOk = m_nDiff == 1; break;
    case 3: modeOk = m_nDiff == 0; break;
    case 4: modeOk = m_nDiff != 0; break;
    case 5: modeOk = m_nDiff != 2; break;
    default: modeOk = false; break;
    }
    bool needOk = false;
    switch (nNeed) {
    case 0: needOk = true; break;
    case 1: needOk = m_nPracticeCount < 3 && uint32_t(uint64_t(m_tUnused)) == 0; break;
    default: needOk = false; break;
    }
    // The search is byte-wise and case-sensitive, so strText must be in the same encoding as
    // m_strTmDesc.
    bool textOk = strText.empty() || m_strTmDesc.find(strText) != std::string::npos;
    return modeOk && needOk && textOk;
}
