#pragma once
// One chapter of a subject.
#include "core/COleDateTimeSpan.h"

#include <string>
#include <vector>

class CKM;
class CZSD;

class CZhangjie {
public:
    CZhangjie() = default;
    virtual ~CZhangjie() = default;

    int m_nZjId { 0 };
    int m_nKmId { 0 };
    std::string m_strName;
    std::string m_strUnused;
    COleDateTimeSpan m_spanVideo;    // filled by the study-time report
    COleDateTimeSpan m_spanExercise; // filled by the study-time report
    CKM* m_pKM { nullptr };
    std::vector<CZSD*> m_arrZSD; // owned; freed with the catalogue
};
