#pragma once
// A course description record; nothing constructs it.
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
