#pragma once
// One knowledge point of a chapter.
#include <string>
#include <vector>

class CTM;
class CZhangjie;

class CZSD {
public:
    CZSD() = default;
    virtual ~CZSD() = default;

    int m_nID { 0 };
    int m_nKmId { 0 };
    int m_nZjId { 0 };
    std::string m_strDesc;
    int m_nRequire { 0 };
    std::string m_strUnused;
    int m_nUnused1 { 600 };
    int m_nUnused2 { 60 };
    CZhangjie* m_pZhangjie { nullptr };
    std::vector<CTM*> m_arrTM; // not owned: g_questionList owns the question records
};
