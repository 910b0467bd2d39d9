#pragma once
// A requirement record; nothing constructs it.
#include <string>

class CRequire {
public:
    CRequire() = default;
    virtual ~CRequire() = default;

    std::string m_strId;
    std::string m_strDesc;
};
