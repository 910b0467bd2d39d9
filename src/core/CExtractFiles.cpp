#include "core/CExtractFiles.h"

#include "core/CKM.h"
#include "core/FailureBox.h"
#include "core/Globals.h"
#include "core/PictureHeader.h"
#include "core/ProgramFolder.h"
#include "platform/base/codepage.h"
#include "platform/base/files.h"
#include "platform/controls/msgbox.h"
#include "platform/draw/image.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// The pack as a byte stream with one position. Reading a field backwards steps back over it, reads
// it and leaves the position on its first byte; a step may never go below `floor` (the start of the
// file, or of the folder whose table is being read).
class CExtractFiles::Stream {
public:
    ~Stream()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }

    bool Open(const std::string& path)
    {
        auto resolved = plat::resolve_path(path);
        if (!resolved)
            return false;
        m_fd = ::open(resolved->c_str(), O_RDONLY | O_CLOEXEC);
        if (m_fd < 0)
            return false;
        struct stat st;
        if (::fstat(m_fd, &st) != 0 || !S_ISREG(st.st_mode))
            return false;
        m_size = uint64_t(st.st_size);
        m_pos = m_size;
        m_floor = 0;
        return true;
    }

    bool BackRead(void* buf, size_t n)
    {
        if (m_pos < m_floor || m_pos - m_floor < n)
            return false;
        m_pos -= n;
        return ReadAt(m_pos, buf, n);
    }

    bool BackReadU32(uint32_t& v)
    {
        uint8_t b[4];
        if (!BackRead(b, 4))
            return false;
        v = uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
        return true;
    }

    bool ReadAt(uint64_t offset, void* buf, size_t n)
    {
        if (offset > m_size || m_size - offset < n)
            return false;
        if (n == 0)
            return true;
        if (n > kBlock / 4)
            return ReadFile(offset, buf, n);
        // Tables are read a few bytes at a time, backwards from the end, and small pictures one
        // after another: a block around them saves a system call for each field.
        if (offset < m_blockStart || offset + n > m_blockStart + m_block.size()) {
            bool backwards = offset < m_lastOffset;
            uint64_t size = std::min<uint64_t>(kBlock, m_size);
            uint64_t start = backwards ? (offset + n > size ? offset + n - size : 0) : offset;
            start = std::min(start, m_size - size);
            m_block.resize(size_t(size));
            if (!ReadFile(start, m_block.data(), m_block.size())) {
                m_block.clear();
                return false;
            }
            m_blockStart = start;
        }
        m_lastOffset = offset;
        std::memcpy(buf, m_block.data() + (offset - m_blockStart), n);
        return true;
    }

    uint64_t Left() const { return m_pos > m_floor ? m_pos - m_floor : 0; }

    uint64_t m_size { 0 };
    uint64_t m_pos { 0 };
    uint64_t m_floor { 0 };

private:
    static constexpr size_t kBlock = 64 * 1024;

    bool ReadFile(uint64_t offset, void* buf, size_t n)
    {
        size_t done = 0;
        while (done < n) {
            ssize_t got = ::pread(m_fd, static_cast<char*>(buf) + done, n - done, off_t(offset + done));
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                return false;
            done += size_t(got);
        }
        return true;
    }

    int m_fd { -1 };
    std::vector<uint8_t> m_block;  // the file's bytes from m_blockStart
    uint64_t m_blockStart { 0 };
    uint64_t m_lastOffset { UINT64_MAX };
};

namespace {

// Each line-feed byte written as CR LF, as a text-mode write did: CR LF in the pack becomes CR CR LF.
std::string TextModeBytes(const std::vector<uint8_t>& bytes)
{
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 16);
    for (uint8_t b : bytes) {
        if (b == '\n')
            out += '\r';
        out += char(b);
    }
    return out;
}

// Smallest possible entry: offset, size, flags, an empty name and its length.
constexpr uint64_t kMinEntryBytes = 4 + 4 + 1 + 4;

} // namespace

CExtractFiles::CExtractFiles(std::string strPackPath)
    : m_strPackPath(std::move(strPackPath))
{
}

int CExtractFiles::ReadBackString(Stream& s, std::string& out)
{
    uint32_t length = 0;
    if (!s.BackReadU32(length) || length >= kMaxName)
        return 0;
    char buf[kMaxName] = {};
    if (!s.BackRead(buf, length))
        return 0;
    out.assign(buf, strnlen(buf, length));
    return 1;
}

int CExtractFiles::ReadFileEntry(Stream& s, FileInfo& info)
{
    std::string raw;
    uint8_t flags = 0;
    uint32_t size = 0, offset = 0;
    if (!ReadBackString(s, raw) || !s.BackRead(&flags, 1) || !s.BackReadU32(size) || !s.BackReadU32(offset))
        return 0;
    info.m_strName = plat::gbk_to_utf8(raw);
    info.m_byFlags = flags;
    info.m_nSize = size;
    info.m_nOffset = offset;
    return 1;
}

int CExtractFiles::ReadFileTable(Stream& s, std::vector<FileInfo>& list, uint64_t& base)
{
    uint32_t count = 0, rawBase = 0;
    if (!s.BackReadU32(count) || !s.BackReadU32(rawBase))
        return 0;
    // A damaged count must not make us read (or reserve) more entries than the bytes could hold.
    if (uint64_t(count) > s.Left() / kMinEntryBytes)
        return 0;
    base = rawBase;
    list.clear();
    list.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        FileInfo info;
        if (!ReadFileEntry(s, info))
            return 0;
        list.push_back(std::move(info));
    }
    return 1;
}

int CExtractFiles::ReadFileList(std::vector<FileInfo>& list)
{
    Stream s;
    if (m_strPackPath.empty() || !s.Open(m_strPackPath))
        return 0;
    std::string signature;
    if (!ReadBackString(s, signature) || (signature != kSignature && signature != kSignatureOld))
        return 0;
    uint64_t base = 0;
    if (!ReadFileTable(s, list, base))
        return 0;
    for (auto& info : list)
        info.m_nOffset += base;
    return 1;
}

int CExtractFiles::ReadFileListFlat(std::vector<FileInfo>& list)
{
    Stream s;
    if (m_strPackPath.empty() || !s.Open(m_strPackPath))
        return 0;
    uint32_t length = 0;
    if (!s.BackReadU32(length) || length != 21)
        return 0;
    char sig[22] = {};
    if (!s.BackRead(sig, 21))
        return 0;
    std::string signature(sig, strnlen(sig, 21));
    if (signature != kSignature && signature != kSignatureOld)
        return 0;
    uint32_t count = 0;
    if (!s.BackReadU32(count) || count > 100)
        return 0;
    list.clear();
    for (uint32_t i = 0; i < count; ++i) {
        FileInfo info;
        std::string raw;
        uint32_t size = 0, offset = 0;
        if (!ReadBackString(s, raw) || !s.BackReadU32(size) || !s.BackReadU32(offset))
            return 0;
        info.m_strName = plat::gbk_to_utf8(raw);
        info.m_nSize = size;
        info.m_nOffset = offset;
        list.push_back(std::move(info));
    }
    return 1;
}

int CExtractFiles::ExtractAll(const std::vector<FileInfo>& list, const std::string& strDest)
{
    Stream s;
    if (m_strPackPath.empty() || !s.Open(m_strPackPath))
        return 0;
    const Range whole { 0, s.m_size };
    for (const FileInfo& info : list) {
        int ok = info.IsFolder() ? ExtractDirEntry(info, strDest, s, whole, 1) : ExtractFileEntry(info, strDest, s, whole);
        if (!ok)
            return 0;
    }
    return 1;
}

int CExtractFiles::WriteScript(const FileInfo& info, bool inside, Stream& s, const char* fileName,
    const char* readError, const char* createError)
{
    // Sizes are checked against the file before anything is allocated.
    std::vector<uint8_t> bytes(inside ? info.m_nSize : 0);
    if (!inside || !s.ReadAt(info.m_nOffset, bytes.data(), bytes.size())) {
        plat::message_box(plat::kNoWindow, std::string(readError) + "\n" + m_strPackPath);
        m_bFailureSaid = true;
        return 0;
    }
    // The old file is removed and a new one written: the result is the same as rewriting it in
    // place, but truncating a file with data makes the file system flush it, which would cost a
    // question's start-up many times the time of decoding its pictures.
    std::string path = ProgramFolder::WorkFilePath(fileName);
    ::unlink(plat::resolve_path(path).value_or(path).c_str());
    bool written = plat::write_file(path, TextModeBytes(bytes));
    if (!written && ProgramFolder::MoveFilesAfterFailure(path, errno)) {
        path = ProgramFolder::WorkFilePath(fileName);
        written = plat::write_file(path, TextModeBytes(bytes));
    }
    if (!written) {
        // Said once per run: the same folder fails the same way for every question.
        FailureBox::SayOnce(std::string("create ") + fileName, std::string(createError) + "\n" + path,
            "cannot write " + path + " (" + std::strerror(errno) + ")");
        m_bFailureSaid = true;
        return 0;
    }
    return 1;
}

bool CExtractFiles::TakePictureSize(const std::string& name, plat::Size size)
{
    bool fits = size.cx <= kMaxPictureWidth && size.cy <= kMaxPictureHeight;
    int64_t pixels = int64_t(size.cx) * size.cy;
    if (fits && m_nPackPixels + pixels <= kMaxPackPixels) {
        m_nPackPixels += pixels;
        return true;
    }
    std::string size_text = std::to_string(size.cx) + "×" + std::to_string(size.cy);
    FailureBox::SayOnce("picture " + m_strPackPath,
        fits ? "题目文件“" + m_strPackPath + "”中的图片太多，超过了画面能显示的，无法打开，请与技术支持联系！"
             : "题目文件“" + m_strPackPath + "”中的图片“" + name + "”（" + size_text + "）大于画面（"
                + std::to_string(kMaxPictureWidth) + "×" + std::to_string(kMaxPictureHeight) + "），无法显示，请与技术支持联系！",
        "question pack " + m_strPackPath + ": picture " + name + " (" + size_text + ") refused, "
            + std::to_string(m_nPackPixels) + " pixels taken before it");
    m_bFailureSaid = true;
    return false;
}

void CExtractFiles::RefuseStoredPicture(const std::string& name, const std::string& why)
{
    if (m_nRefusedPictures++ == 0)
        m_strFirstRefusal = name + ": " + why;
}

int CExtractFiles::ExtractFileEntry(FileInfo info, const std::string& strDest, Stream& s, const Range& range)
{
    if (strDest.empty() || info.IsFolder())
        return 0;
    // Everything the entry names must lie inside the file and inside its folder's bytes.
    bool inside = info.m_nOffset >= range.begin && info.m_nOffset <= range.end
        && range.end - info.m_nOffset >= info.m_nSize;
    std::string name = plat::ascii_lower(info.m_strName);
    bool script = name == "slide.scr" || name == "course.ini";
    if (!script && name.find(".jpg") == std::string::npos)
        return 1;
    // Entries may name the same bytes again and again: what is read from a pack stays within its
    // size, so a small pack cannot make us copy its bytes without end.
    if (inside && s.m_size - m_nBytesRead < info.m_nSize) {
        Globals::WriteLog(m_strPackPath + ": entry " + info.m_strName + " takes the bytes read from the pack past its "
            + std::to_string(s.m_size) + " bytes (entries name the same bytes); the pack is refused");
        inside = false;
    }
    if (inside)
        m_nBytesRead += info.m_nSize;
    if (name == "slide.scr")
        return WriteScript(info, inside, s, ".slide.scr", "读取slide.scr失败，请与技术支持联系！", "创建Slide失败，请与技术支持联系！");
    if (name == "course.ini")
        return WriteScript(info, inside, s, ".course.dat", "读取course.ini失败，请与技术支持联系！",
            "创建course.dat失败，请与技术支持联系！");

    if (!inside)
        return 0;
    std::vector<uint8_t> bytes(info.m_nSize);
    if (!s.ReadAt(info.m_nOffset, bytes.data(), bytes.size()))
        return 0;
    // The header says what the picture would cost before a pixel of it is decoded.
    PictureHeader header = PictureHeader::Read(bytes);
    bool fits = header.size.cx <= kMaxPictureWidth && header.size.cy <= kMaxPictureHeight;
    auto record = std::make_unique<CDBImage>();
    if (m_nMode == 1) {
        if (!g_pCurrentSubject)
            return 0;
        // A picture the store could never hand out is not kept; the pack's other pictures are.
        if (!header) {
            RefuseStoredPicture(info.m_strName, header.error);
            return 1;
        }
        if (!fits) {
            RefuseStoredPicture(info.m_strName, std::to_string(header.size.cx) + "x" + std::to_string(header.size.cy)
                    + " is larger than a frame");
            return 1;
        }
        if (g_pCurrentSubject->m_arrImages.size() >= kMaxStoredPictures) {
            RefuseStoredPicture(info.m_strName, "the store holds " + std::to_string(kMaxStoredPictures) + " pictures already");
            return 1;
        }
        // The pack's base name comes from its file name: the path after its last separator, less
        // its last four characters (".dat").
        std::string file = m_strPackPath.substr(m_strPackPath.find_last_of('/') + 1);
        std::string packBase = file.size() >= 4 ? file.substr(0, file.size() - 4) : std::string();
        record->m_strName = plat::ascii_lower(packBase + "\\" + info.m_strName);
        record->m_size = header.size;
        record->m_hData = std::move(bytes);
        record->m_bHasData = true;
        g_pCurrentSubject->AddStoredImage(std::move(record));
        return 1;
    }
    record->m_strName = name;
    // Every format is sized from its header and checked against the frame before any pixel is
    // decoded; a JPEG may then wait for the caller, the other formats are decoded now.
    if (!header) {
        Globals::WriteLog("question pack " + m_strPackPath + ": picture " + name + ": " + header.error);
        return 0;
    }
    if (!TakePictureSize(name, header.size))
        return 0;
    record->m_size = header.size;
    if (header.format == PictureHeader::Format::jpeg && m_bDecodeLater) {
        record->m_hData = std::move(bytes);
        record->m_bHasData = true;
    } else {
        const int64_t framePixels = int64_t(kMaxPictureWidth) * kMaxPictureHeight;
        plat::DecodeResult decoded = plat::decode_image(bytes, framePixels);
        if (!decoded) {
            Globals::WriteLog("question pack " + m_strPackPath + ": picture " + name + ": " + decoded.error);
            return 0;
        }
        record->m_hBitmap = decoded.image;
    }
    if (m_fnAddQuestionPicture)
        m_fnAddQuestionPicture(std::move(record));
    return 1;
}

int CExtractFiles::ExtractDirEntry(FileInfo info, const std::string& strDest, Stream& s, const Range& range, int depth)
{
    // The folder would have been created below the destination; its name can hold anything (even
    // "..\.."), and nothing uses the folder, so only the name is formed.
    std::string dest = strDest;
    if (dest.empty() || dest.back() != '\\')
        dest += '\\';
    dest += info.m_strName;

    // The folder's bytes must lie strictly inside the enclosing range (a folder naming its own
    // bytes, or its parent's, would never end) and the nesting stays shallow.
    if (depth > kMaxDepth)
        return 0;
    Range folder { info.m_nOffset, info.m_nOffset + uint64_t(info.m_nSize) };
    if (folder.begin < range.begin || folder.end > range.end || folder.end - folder.begin >= range.end - range.begin)
        return 0;

    std::vector<FileInfo> nested;
    uint64_t base = 0;
    s.m_floor = folder.begin;
    s.m_pos = folder.end;
    if (!ReadFileTable(s, nested, base))
        return 0;
    for (FileInfo& entry : nested) {
        entry.m_nOffset += base;
        int ok = entry.IsFolder() ? ExtractDirEntry(entry, dest, s, folder, depth + 1)
                                  : ExtractFileEntry(entry, dest, s, folder);
        if (!ok)
            return 0;
    }
    return 1;
}
