#pragma once
// One entry of a pack's file list.
#include <cstdint>
#include <string>

class FileInfo {
public:
    static constexpr uint8_t kFolder = 0x80;

    FileInfo() = default;
    FileInfo(const FileInfo&) = default;
    FileInfo& operator=(const FileInfo&) = default;
    virtual ~FileInfo() = default;

    bool IsFolder() const { return (m_byFlags & kFolder) != 0; }

    std::string m_strName;              // as stored, case kept (UTF-8)
    uint32_t m_nSize { 0xFFFFFFFF };
    uint64_t m_nOffset { 0xFFFFFFFF };  // made absolute (the table's base added) after reading
    uint8_t m_byFlags { 0 };
};
