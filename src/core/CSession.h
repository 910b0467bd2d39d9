#pragma once
// One run as the activity report reads it from tb_op_login.
#include "core/COleDateTime.h"

#include <string>

class CSession {
public:
    CSession() = default;
    virtual ~CSession() = default;

    std::string m_strSessionId;
    std::string m_strUserId; // not filled
    int m_nKmId { 0 };       // not filled
    COleDateTime m_dtStart;
    COleDateTime m_dtEnd;
    int m_nJifen { 0 }; // not filled
};
