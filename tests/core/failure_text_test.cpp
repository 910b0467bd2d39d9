// The learner's reason for a failed file write or database operation, from errno and from SQLite's
// result codes: every code the program tells apart, primary and extended.
#include "core/FailureText.h"
#include "core_fixture.h"

#include <sqlite3.h>

#include <cerrno>

namespace failure_text_test {

TEST(FailureText, FileWritesAreToldByErrno)
{
    struct Case {
        int err;
        const char* text;
    } cases[] = {
        { ENOSPC, "磁盘空间已满" },
        { EDQUOT, "磁盘配额已用完" },
        // A file-size limit is no full disk.
        { EFBIG, "文件已达到系统允许的大小上限" },
        { EROFS, "磁盘只读" },
        { EACCES, "没有写入权限" },
        { EPERM, "没有写入权限" },
        { EIO, "磁盘读写出错" },
        { EISDIR, "同名的文件夹已存在" },
        { ELOOP, "同名的链接已存在，不经链接写入" },
        { ENOENT, "文件夹不存在" },
        { EINVAL, "不能写入" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(FailureText::ForErrno(c.err), c.text) << c.err;
    EXPECT_EQ(FailureText::FileFailed("/p/.home.htm", EFBIG), "文件创建失败!\n“/p/.home.htm”（文件已达到系统允许的大小上限）");
}

TEST(FailureText, DatabaseWritesAreToldByTheirResultCode)
{
    struct Case {
        int code;
        const char* text;
    } cases[] = {
        { SQLITE_FULL, "磁盘空间已满" },
        { SQLITE_IOERR, "磁盘写入出错，可能空间已满" },
        { SQLITE_IOERR_WRITE, "磁盘写入出错，可能空间已满" },
        { SQLITE_IOERR_FSYNC, "磁盘写入出错，可能空间已满" },
        { SQLITE_IOERR_SHORT_READ, "磁盘写入出错，可能空间已满" },
        { SQLITE_READONLY, "文件不能写入" },
        { SQLITE_READONLY_DBMOVED, "文件不能写入" },
        { SQLITE_PERM, "文件不能写入" },
        { SQLITE_CANTOPEN, "文件不能写入" },
        { SQLITE_CORRUPT, "文件已损坏" },
        { SQLITE_CORRUPT_INDEX, "文件已损坏" },
        { SQLITE_NOTADB, "文件已损坏" },
        { SQLITE_BUSY, "文件被其他程序占用" },
        { SQLITE_BUSY_SNAPSHOT, "文件被其他程序占用" },
        { SQLITE_LOCKED, "文件被其他程序占用" },
        { SQLITE_ERROR, "数据库出错" },
        { SQLITE_CONSTRAINT_UNIQUE, "数据库出错" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(FailureText::ForDatabaseCode(c.code), c.text) << c.code;
}

// A database that cannot be opened: the program folder's own test names a full disk (an intact
// file fails there too, its side files cannot be made); else the open's result code decides, never
// the engine's English text.
TEST(FailureText, AFailedOpenIsToldByTheFolderTestAndTheResultCode)
{
    struct Case {
        const char* what;
        bool link;
        bool missing;
        int folderError;
        int code;
        const char* text;
    } cases[] = {
        { "a link", true, false, 0, SQLITE_CANTOPEN_SYMLINK, "它是一个链接，学习记录不经链接写入" },
        { "no file", false, true, 0, SQLITE_CANTOPEN, "文件不存在" },
        { "full disk", false, false, ENOSPC, SQLITE_IOERR_SHMOPEN, "所在的磁盘空间已满" },
        { "full disk, a damaged file", false, false, ENOSPC, SQLITE_CORRUPT, "所在的磁盘空间已满" },
        { "quota", false, false, EDQUOT, SQLITE_IOERR_WRITE, "所在的磁盘配额已用完" },
        { "size limit", false, false, EFBIG, SQLITE_IOERR_WRITE, "文件已达到系统允许的大小上限" },
        { "the engine's full disk", false, false, 0, SQLITE_FULL, "所在的磁盘空间已满" },
        { "damaged", false, false, 0, SQLITE_CORRUPT, "文件已损坏" },
        { "damaged, read-only folder", false, false, EROFS, SQLITE_CORRUPT, "文件已损坏" },
        { "no database", false, false, 0, SQLITE_NOTADB, "文件已损坏" },
        { "I/O error", false, false, 0, SQLITE_IOERR_READ, "文件不能读取" },
        { "unreadable", false, false, EACCES, SQLITE_CANTOPEN, "文件不能读取" },
        { "busy", false, false, 0, SQLITE_BUSY, "文件不能读取" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(FailureText::DatabaseOpenReason(c.link, c.missing, c.folderError, c.code), c.text) << c.what;
}

// The open reports the result code the reason is chosen by.
TEST(FailureText, TheOpenGivesTheCodeOfWhatTheFileIs)
{
    qxvtest::TempDir dir;
    struct Case {
        const char* what;
        std::optional<std::string> bytes;
        int code;
        const char* text;
    } cases[] = {
        { "no file", std::nullopt, SQLITE_CANTOPEN, "文件不能读取" },
        { "no bytes", std::string(), SQLITE_NOTADB, "文件已损坏" },
        { "no database", std::string(8192, 'g'), SQLITE_NOTADB, "文件已损坏" },
    };
    for (const Case& c : cases) {
        std::string path = dir / "x.mdb";
        std::filesystem::remove(path);
        if (c.bytes)
            qxvtest::write_bytes(path, *c.bytes);
        db::Connection connection;
        std::string error;
        int code = 0;
        EXPECT_FALSE(connection.open(path, &error, &code)) << c.what;
        EXPECT_EQ(code, c.code) << c.what << ": " << error;
        EXPECT_EQ(FailureText::DatabaseOpenReason(false, false, 0, code), c.text) << c.what;
    }
}

} // namespace failure_text_test
