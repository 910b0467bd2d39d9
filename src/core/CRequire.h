#pragma once
// A requirement record. It stays among the program's record classes, as its description lists it,
// though nothing constructs it and no file includes it.
#include <string>

class CRequire {
public:
    CRequire() = default;
    virtual ~CRequire() = default;

    std::string m_strId;
    std::string m_strDesc;
};
