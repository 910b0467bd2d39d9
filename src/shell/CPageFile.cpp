#include "shell/CPageFile.h"

#include "html/loader.h"
#include "platform/base/codepage.h"

#include <unistd.h>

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
    if (m_strText.size() >= kBlockBytes)
        WriteBlock();
    return *this;
}

CPageFile& CPageFile::WriteLine(std::string_view text)
{
    Write(text);
    return Write("\r\n");
}

// Blocks end between pieces, so each holds whole characters. ASCII is the same in both, so only
// the runs of other characters go through the converter (a run ends where UTF-8 has an ASCII
// byte, which is never inside a character).
void CPageFile::WriteBlock()
{
    if (m_pFile && !m_bFailed && !m_strText.empty()) {
        std::string bytes;
        bytes.reserve(m_strText.size());
        std::string_view text = m_strText;
        auto ascii = [](char c) { return static_cast<unsigned char>(c) < 0x80; };
        for (size_t i = 0; i < text.size();) {
            size_t end = i;
            while (end < text.size() && ascii(text[end]))
                ++end;
            bytes.append(text.data() + i, end - i);
            i = end;
            while (end < text.size() && !ascii(text[end]))
                ++end;
            if (end > i)
                bytes += plat::utf8_to_gbk(text.substr(i, end - i));
            i = end;
        }
        m_bFailed = std::fwrite(bytes.data(), 1, bytes.size(), m_pFile) != bytes.size();
    }
    m_strText.clear();
}

bool CPageFile::Close()
{
    if (!m_pFile)
        return false;
    WriteBlock();
    bool ok = std::fclose(m_pFile) == 0 && !m_bFailed;
    m_pFile = nullptr;
    if (ok)
        html::note_own_page(m_strPath);
    return ok;
}

void CPageFile::Abandon()
{
    if (m_pFile) {
        std::fflush(m_pFile);
        if (::ftruncate(::fileno(m_pFile), 0) != 0)
            m_bFailed = true;
        std::fclose(m_pFile);
    }
    m_pFile = nullptr;
    m_strText.clear();
}
