#pragma once
// One entry of a mock paper.
class CTM;

class CTestTM {
public:
    CTestTM() = default;
    virtual ~CTestTM() = default;

    int m_nStatus { 0 }; // during an exam: 0 not visited, 1 visited, 2 marked for review
    int m_nKmId { 0 };
    int m_nTestId { 0 };
    int m_nIndex { 0 }; // catalogue tmindex
    int m_nTmId { 0 };
    CTM* m_pTM { nullptr }; // null when the catalogue has no such question
    double m_dPoints { 2.5 };
};
