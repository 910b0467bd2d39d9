#pragma once
// The reader of packs: a file's bytes stored plain one after another, followed by a file list read
// backwards from a trailer at the end. The demonstration and frame scripts are written into the
// page folder, pictures go to the live question (question mode) or to the shared picture store of
// g_pCurrentSubject (store mode), and everything else is skipped.
//
// The reader treats a pack as hostile: every position is checked against the file and against the
// enclosing folder's bytes before anything is read or allocated, entry counts are bounded by the
// bytes left, folders nest at most kMaxDepth deep, and no more bytes are read from a pack than it
// holds. Pictures are checked by their headers (size within a frame, data long enough for that
// size) before any is decoded or kept.
#include "core/CDBImage.h"
#include "core/FileInfo.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CExtractFiles {
public:
    static constexpr int kMaxDepth = 32;
    static constexpr uint32_t kMaxName = 260; // a name or signature must be shorter
    static constexpr const char* kSignature = "2C3RIJUEHUESAPSPPPOSA";
    static constexpr const char* kSignatureOld = "This is a file list .";
    // A question's pictures, and the shared ones (backgrounds, menu panes, buttons), are shown
    // in 800 x 600 frames: a larger picture is refused before it is decoded. In question mode
    // all the pictures of one pack together may decode to no more than its frames can show (up
    // to 30 frames of a background and an overlay each): a question keeps every picture of its
    // pack.
    static constexpr int kMaxPictureWidth = 800;
    static constexpr int kMaxPictureHeight = 600;
    static constexpr int64_t kMaxPackPixels = int64_t(30) * 2 * kMaxPictureWidth * kMaxPictureHeight;

    explicit CExtractFiles(std::string strPackPath);
    virtual ~CExtractFiles() = default;

    // Reads the top file list into list (its contents replaced), offsets made absolute.
    int ReadFileList(std::vector<FileInfo>& list);
    // The older flat layout: no base, no flags byte, a 21-byte signature, at most 100 entries.
    int ReadFileListFlat(std::vector<FileInfo>& list);
    // Hands every entry to its destination, descending into folders; stops at the first failure.
    int ExtractAll(const std::vector<FileInfo>& list, const std::string& strDest);

    std::vector<FileInfo> m_arrFiles; // kept for its shape; nothing fills or reads it
    std::string m_strPackPath;
    int m_nMode { 0 }; // 0 question mode, 1 store mode

    // Question mode: receives each decoded picture (named by its lower-case entry name). The
    // question that reads its pack sets it; without it the pictures are decoded and dropped.
    std::function<void(std::unique_ptr<CDBImage>)> m_fnAddQuestionPicture;
    // Question mode: hand over each picture's bytes (m_hData) with the size its header gives
    // (m_size) instead of decoding it, for a caller that decodes later. Only the header is checked
    // here (formats other than JPEG are decoded at once, into m_hBitmap).
    bool m_bDecodeLater { false };
    // Set when the failure that ended ExtractAll was already told to the learner with its file (a
    // script that could not be read from the pack, or written): the caller then adds no box.
    bool m_bFailureSaid { false };
    // Question mode: the pixels of the pictures taken from the pack so far.
    int64_t m_nPackPixels { 0 };
    // Bytes of entries read from the pack so far. Entries may name the same bytes, but no more
    // than the pack's size is ever read from it: past that the pack is refused.
    uint64_t m_nBytesRead { 0 };
    // Store mode: pictures left out of the store (no picture we read, larger than a frame, data
    // too short for its size, or the store full), and why the first was.
    int m_nRefusedPictures { 0 };
    std::string m_strFirstRefusal;
    // Store mode: the most records the shared picture store takes (the program's packs hold a
    // few hundred pictures); a pack of countless tiny entries must not cost a record each.
    static constexpr size_t kMaxStoredPictures = 8192;

private:
    class Stream;
    struct Range {
        uint64_t begin { 0 };
        uint64_t end { 0 };
    };

    int ReadBackString(Stream& s, std::string& out);
    // Question mode: false (said once, with the pack and the picture) when a picture of this size
    // is larger than a frame or would take the pack past its pixels; else counts it.
    bool TakePictureSize(const std::string& name, plat::Size size);
    // Store mode: counts a picture left out of the store, with why.
    void RefuseStoredPicture(const std::string& name, const std::string& why);
    int ReadFileEntry(Stream& s, FileInfo& info);
    int ReadFileTable(Stream& s, std::vector<FileInfo>& list, uint64_t& base);
    int ExtractFileEntry(FileInfo info, const std::string& strDest, Stream& s, const Range& range);
    int ExtractDirEntry(FileInfo info, const std::string& strDest, Stream& s, const Range& range, int depth);
    int WriteScript(const FileInfo& info, bool inside, Stream& s, const char* fileName, const char* readError,
        const char* createError);
};
