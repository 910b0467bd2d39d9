#pragma once
// One question record of the catalogue, with the learner's status of it.
#include <cstdint>
#include <string>

class CKM;
class CZSD;

class CTM {
public:
    CTM() = default;
    virtual ~CTM() = default;

    // True when the question fits a filter: a difficulty mode (0 any, 1 diff 2, 2 diff 1, 3 diff 0,
    // 4 diff not 0, 5 diff not 2), a practice need (0 any, 1 practised fewer than three times and
    // never timed) and a text that the requirement must contain (empty: any).
    int CheckCondition(int nMode, int nNeed, const std::string& strText) const;

    int m_nTmId { 0 };
    int m_nSeq { 0 }; // how many question lines were read up to this one, dropped ones included
    int m_nUnused1 { 0 };
    std::string m_strNumber; // "chapter-place"
    int m_nKmId { 0 };
    int m_nZjId { 0 };
    int m_nZsdId { 0 };
    int m_nDiff { 0 };
    int m_nJifen { 0 };
    std::string m_strZsdDesc;
    std::string m_strTmDesc;
    std::string m_strUnused1;
    std::string m_strUnused2;
    int m_nUnused2 { 0 };
    int m_nUnused3 { 0 };
    std::string m_strUnused3;
    CZSD* m_pZSD { nullptr };
    CKM* m_pKM { nullptr };
    int m_nPracticeCount { 0 };
    int64_t m_tUnused { 0 };
    int m_nUnused4 { 0 };
    int m_nUnused5 { 0 };
    int m_nUnused6 { 0 };
    int m_nUnused7 { 0 };
    int m_nUnused8 { 0 };
    int m_nUnused9 { 0 };
    int m_nStatus { 0 }; // 0 not done, -1 started, 1 completed, 2 completed with every method
    int m_bHasRow { 0 };
    int m_bChanged { 0 };
    int m_nExamResult { 0 };
    // Set by the loader: the record names a question that exists (1001 to 1400), links to its
    // subject, chapter and knowledge point, and is the first of its subject and number. Only such
    // records are written to the learner's tables, so a damaged catalogue adds no rows there.
    int m_bStorable { 1 };
};
