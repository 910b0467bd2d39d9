#include "shell/CPageFile.h"

#include "platform/codepage.h"

CPageFile::CPageFile(std::string strPath)
    : m_strPath(std::move(strPath))
{
    m_pFile = std::fopen(m_strPath.c_str(), "wb");
}

CPageFile::~CPageFile()
{
    Abandon();
}

CPageFile& CPageFile::Write(std::string_view text)
{
    m_strText += text;
    return *this;
}

CPageFile& CPageFile::WriteLine(std::string_view text)
{
    m_strText += text;
    m_strText += "\r\n";
    return *this;
}

bool CPageFile::Close()
{
    if (!m_pFile)
        return false;
    std::string bytes = plat::utf8_to_gbk(m_strText);
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), m_pFile) == bytes.size();
    ok = std::fclose(m_pFile) == 0 && ok;
    m_pFile = nullptr;
    return ok;
}

void CPageFile::Abandon()
{
    if (m_pFile)
        std::fclose(m_pFile);
    m_pFile = nullptr;
}
