#pragma once
// A generated page on its way to disk. The file is created (emptied) when the object is made, so
// a folder that refuses it is known before any work is done; the text is gathered as UTF-8 in
// growing strings (no line buffer can overflow) and written as GBK when it is closed.
#include <cstdio>
#include <string>
#include <string_view>

class CPageFile {
public:
    explicit CPageFile(std::string strPath);
    ~CPageFile();
    CPageFile(const CPageFile&) = delete;
    CPageFile& operator=(const CPageFile&) = delete;

    // False when the file could not be created.
    bool IsOpen() const { return m_pFile != nullptr; }
    const std::string& GetPath() const { return m_strPath; }

    // Appends text as it is, or followed by CR LF.
    CPageFile& Write(std::string_view text);
    CPageFile& WriteLine(std::string_view text);
    const std::string& GetText() const { return m_strText; }

    // Writes the text (GBK) and closes the file; false when the write failed. Closing an object
    // that was never opened, or twice, does nothing more.
    bool Close();
    // Closes without writing what was gathered (the file stays empty).
    void Abandon();

private:
    std::string m_strPath;
    std::FILE* m_pFile { nullptr };
    std::string m_strText;
};
