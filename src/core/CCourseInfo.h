#pragma once
// A course description record. It stays among the program's record classes, as its description lists
// it, though nothing constructs it and no file includes it.
#include <string>

class CCourseInfo {
public:
    CCourseInfo() = default;
    virtual ~CCourseInfo() = default;

    std::string m_strName;
    std::string m_strPath;
    std::string m_strDesc;
    std::string m_strVersion;
};
