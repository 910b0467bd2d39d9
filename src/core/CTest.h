#pragma once
// One mock paper and the learner's last result on it.
#include "core/COleDateTimeSpan.h"

#include <cstdint>
#include <vector>

class CTestTM;

class CTest {
public:
    // A paper holds at most this many entries; the players, the picker and the result page rely on it.
    static constexpr int kMaxEntries = 40;

    CTest() = default;
    virtual ~CTest() = default;

    int m_nKmId { 0 };
    int m_nTestId { 0 };
    int m_nType { 0 }; // 0 catalogue paper, 2 random paper
    // The exam taken now: its start (the wall clock's date, and the monotonic time its length is
    // measured from) and its end (the start plus that length).
    int64_t m_tStart { 0 };
    uint64_t m_nStartMs { 0 };
    int64_t m_tEnd { 0 };
    int m_nScore { 0 };
    int m_bHasRow { 0 };
    int m_bChanged { 0 };
    int m_nLastScore { -1 }; // -1: never taken
    int m_nTimeUsed { -1 };  // -1: never taken
    COleDateTimeSpan m_spanTime; // filled by the study-time report
    int64_t m_tLastChange { 0 };
    std::vector<CTestTM*> m_arrEntries; // owned; freed with the catalogue
};
