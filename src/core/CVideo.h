#pragma once
// One video section of a subject and the learner's progress in it.
#include <cstdint>
#include <string>

class CVideo {
public:
    CVideo() = default;
    virtual ~CVideo() = default;

    int m_nKmId { 0 };
    int m_nZjId { 0 };
    int m_nZsdId { 0 };
    std::string m_strFileName; // a file of dat/video; the key of its state
    int m_nLength { 0 };       // seconds
    int m_nJifen { 0 };
    std::string m_strDesc;
    // The interval being played: its start (the wall clock's date, and the monotonic time its
    // length is measured from) and its end so far (the start plus that length).
    int64_t m_tPlayStart { 0 };
    uint64_t m_nPlayStartMs { 0 };
    int64_t m_tPlayEnd { 0 };
    int m_nStartPos { 0 };
    int m_nEndPos { 0 };
    int m_nTimeUsed { 0 };
    int64_t m_tLastChange { 0 };
    int m_nStatus { 0 }; // 0 not watched, 1 watched to the end, -1 partly
    int m_bHasRow { 0 };
    int m_bChanged { 0 };
};
