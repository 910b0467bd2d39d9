#pragma once
// A generated page on its way to disk. The file is created (emptied) when the object is made, so
// a folder that refuses it is known before any work is done; the text is gathered as UTF-8 in a
// growing string (no line buffer can overflow) and goes out as GBK a block at a time. A page
// closed in good order is noted as the program's own: the page layer shows it whatever its size,
// and takes the UTF-8 text as it was written instead of decoding the file again, when every
// character of it reads back from the file unchanged (the page layer keeps the whole text of a
// page anyway, so keeping it here costs no more at the peak).
//
// A page folder that refuses the file for a reason of its own (a full disk, a read-only folder, a
// quota) sends the generated files to the user's private folder (ProgramFolder::MoveFilesAfterFailure):
// the whole page is then written there, and GetPath names it.
//
// A large page's blocks are converted and written by a thread of its own while the next block is
// gathered; a failed block is handled (the page moved and written whole) when the next one goes
// out or the page closes, as if it had failed then.
#include <cstdio>
#include <memory>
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
    // errno of the failure, 0 while none.
    int GetError() const { return m_nError; }

    // The size the whole text is expected to reach (0: unknown), before the first piece: its room
    // is taken at once instead of growing by doubling (room never written costs no memory).
    void ExpectSize(size_t bytes);

    // Appends text as it is. Each piece is whole UTF-8.
    CPageFile& Write(std::string_view text);

    // Writes the rest of the text (GBK) and closes the file; false when any write failed. Closing
    // an object that was never opened, or twice, does nothing more.
    bool Close();
    // Closes and leaves the file empty, whatever was written of it.
    void Abandon();
    // How many times the text so far was moved to larger room.
    int Moves() const { return m_nMoves; }

private:
    // Text gathered beyond this goes to the file.
    static constexpr size_t kBlockBytes = 256 * 1024;
    // Text from this size on goes out on the writer thread.
    static constexpr size_t kThreadedBytes = size_t(1) << 20;
    void WriteBlock();
    // The GBK bytes of `text` (a block of m_strText) into `bytes`; false when a character of it
    // does not read back unchanged.
    static bool Encode(std::string_view text, std::string& bytes);
    // After the block ending at `end` failed: the page follows the generated files to the private
    // folder, whole up to there, or it fails.
    void Recover(size_t end);
    // The writer thread of a large page: started at its first block, stopped at the close.
    struct Writer;
    bool StartWriter();
    void RunWriter(Writer& w);
    // The threads that fault in the pages of the text's own mapping ahead of its end: started
    // on such a mapping (`room`, `capacity` bytes) before the text's first `bytes` are copied into
    // it, told how far the text has come at each piece.
    struct Faulters;
    void StartFaulters(const char* room, size_t capacity, size_t bytes);
    void FaultAhead();
    void StopFaulters();
    static void RunFaulter(Faulters& f);
    // Waits until the block on the writer thread is out, and handles its failure (or only notes it).
    void Settle(bool recover = true);
    void StopWriter(bool recover = true);
    // Writes `bytes` to the file; false (m_nError set) when they did not all reach it. The writer
    // thread's failures set m_nError alone, while the other thread waits for it.
    bool Put(const std::string& bytes);
    // After a failure with errno `err`: opens the page at its place in the private folder when the
    // generated files moved there. True when it did.
    bool Relocate(int err);

    std::string m_strPath;
    std::FILE* m_pFile { nullptr };
    std::string m_strText;       // the whole page so far (UTF-8)
    size_t m_nExpected { 0 };    // the room the text takes at its first piece
    size_t m_nExpectedWhole { 0 }; // the size the whole text is expected to reach (0: unknown)
    int m_nMoves { 0 };
    size_t m_nWritten { 0 };     // how much of it went to the file
    std::string m_strBytes;      // a block's GBK bytes
    bool m_bFailed { false };
    bool m_bExact { true };      // every character reads back from the file as written
    bool m_bPlain { true };      // html::plain_text holds for every block
    int m_nError { 0 };
    std::unique_ptr<Writer> m_pWriter;
    std::unique_ptr<Faulters> m_pFaulters;
    size_t m_nFaultedTo { 0 }; // the text's size up to which the faulters were last sent
};
