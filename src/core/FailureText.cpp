// The texts of failures as the learner reads them, from errno and from SQLite's result codes.
#include "core/FailureText.h"

#include "core/Globals.h"
#include "db/error.h"
#include "platform/base/files.h"

#include <cerrno>
#include <cstdio>

namespace {
// The page folder as the learner reads it in a message.
std::string PageFolderText()
{
    return plat::join_path({ g_strAppDir, g_strPageStyle });
}

// Each text has one source: the reasons below are composed from these.
constexpr const char* kDiskFull = "磁盘空间已满";
constexpr const char* kQuotaUsed = "磁盘配额已用完";
constexpr const char* kFileTooLarge = "文件已达到系统允许的大小上限";
constexpr const char* kDiskReadOnly = "磁盘只读";
constexpr const char* kNoPermission = "没有写入权限";
constexpr const char* kDiskError = "磁盘读写出错";
constexpr const char* kFileNotWritable = "文件不能写入";
constexpr const char* kDatabaseWriteError = "磁盘写入出错，可能空间已满";
constexpr const char* kDamaged = "文件已损坏";
constexpr const char* kInUse = "文件被其他程序占用";
constexpr const char* kDatabaseError = "数据库出错";
// The disk the file is on ("所在的" + the disk's reason).
constexpr const char* kOnItsDisk = "所在的";

constexpr const char* kKeptInFiles = "做题状态、视频进度和试卷成绩存在“%s”文件夹的 .tm.st、.video.st、.test.st 中，"
                                     "数据库恢复后自动并入；做题明细、方法记录和学习时间不能保存。";

// Without the database and without a page folder that takes files, nothing of the run is kept.
std::string NothingKeptText()
{
    return "做题状态、视频进度、试卷成绩和学习时间都不能保存。";
}

// What a failed write loses, as the learner calls it, from the rows it wrote.
std::string LostRowsText(const std::string& detail)
{
    struct Kind {
        const char* table;
        const char* text;
    };
    static const Kind kinds[] = {
        { "tb_op_tm_detail", "做题明细和方法记录" },
        { "tb_st_tmmethod", "做题明细和方法记录" },
        { "tb_st_tm", "做题状态" },
        { "tb_st_video", "视频进度" },
        { "tb_op_video", "视频进度" },
        { "tb_st_test", "试卷成绩" },
        { "tb_op_test", "试卷成绩" },
        { "tb_randomtest", "随机组卷的试卷" },
        { "tb_op_login", "学习时间" },
        { "tb_localversion", "升级程序的版本记录" },
    };
    for (const Kind& k : kinds)
        if (detail.find(k.table) != std::string::npos)
            return k.text;
    return "学习记录";
}
} // namespace

std::string FailureText::KeptInFiles()
{
    char buf[512];
    std::snprintf(buf, sizeof buf, kKeptInFiles, PageFolderText().c_str());
    return buf;
}

std::string FailureText::ForErrno(int err)
{
    switch (err) {
    case ENOSPC:
        return kDiskFull;
    case EDQUOT:
        return kQuotaUsed;
    case EFBIG:
        // A limit on the size of one file (the process's, or the file system's), not a full disk.
        return kFileTooLarge;
    case EROFS:
        return kDiskReadOnly;
    case EACCES:
    case EPERM:
        return kNoPermission;
    case EISDIR:
        return "同名的文件夹已存在";
    case ELOOP:
        return "同名的链接已存在，不经链接写入";
    case ENOENT:
    case ENOTDIR:
        return "文件夹不存在";
    case EIO:
        return kDiskError;
    default:
        return "不能写入";
    }
}

std::string FailureText::FileFailed(const std::string& path, int err)
{
    return "文件创建失败!\n“" + path + "”（" + ForErrno(err) + "）";
}

std::string FailureText::ForDatabaseCode(int code)
{
    switch (db::rc::primary(code)) {
    case db::rc::kFull:
        return kDiskFull;
    case db::rc::kReadOnly:
    case db::rc::kPerm:
    case db::rc::kCantOpen:
        return kFileNotWritable;
    case db::rc::kIoErr:
        return kDatabaseWriteError;
    case db::rc::kCorrupt:
    case db::rc::kNotADb:
        return kDamaged;
    case db::rc::kBusy:
    case db::rc::kLocked:
        return kInUse;
    default:
        return kDatabaseError;
    }
}

std::string FailureText::DatabaseOpenReason(bool link, bool missing, int folderError, int code)
{
    if (link)
        return "它是一个链接，学习记录不经链接写入";
    if (missing)
        return "文件不存在";
    // An intact file fails on a full disk too (its side files cannot be made): the disk is named.
    switch (folderError) {
    case ENOSPC:
    case EDQUOT:
        return kOnItsDisk + ForErrno(folderError);
    case EFBIG:
        return ForErrno(folderError);
    default:
        break;
    }
    switch (db::rc::primary(code)) {
    case db::rc::kFull:
        return kOnItsDisk + ForErrno(ENOSPC);
    case db::rc::kCorrupt:
    case db::rc::kNotADb:
        return kDamaged;
    default:
        return "文件不能读取";
    }
}

std::string FailureText::DatabaseOpenFailed(const std::string& path, const std::string& reason, bool pageFolderWritable,
    bool existing)
{
    std::string message = "学习记录数据库“" + path + "”无法打开（" + reason + "）。\n";
    message += pageFolderWritable ? KeptInFiles() : NothingKeptText();
    if (existing)
        message += "原文件未作改动。";
    return message;
}

std::string FailureText::DatabaseWriteFailed(const std::string& path, int code, const std::string& detail,
    bool keptInFiles)
{
    // Exactly what did not reach the file; what was written before stays.
    std::string message = "学习记录无法写入“" + path + "”（" + ForDatabaseCode(code) + "）：" + LostRowsText(detail) + "没有保存。\n";
    message += keptInFiles ? KeptInFiles()
                           : "做题状态、视频进度和试卷成绩也无法存入“" + PageFolderText() + "”文件夹。";
    return message;
}

std::string FailureText::ReportIncomplete(const std::string& path, bool notOpen, int code)
{
    return "报告中有些内容无法从学习记录数据库“" + path + "”读出（" + (notOpen ? std::string("数据库没有打开") : ForDatabaseCode(code))
        + "），报告中缺少这些内容；其余内容照常显示。";
}

std::string FailureText::SettingsNotSaved(const std::string& path, int err)
{
    return "设置无法保存到“" + path + "”（" + (err ? ForErrno(err) : std::string("文件无法读取")) + "），下次启动时仍按原来的设置。";
}

std::string FailureText::ProgramFilesMissing(const std::string& folder, const std::string& missing)
{
    return "程序文件夹“" + folder + "”中没有本程序的文件（缺少 " + missing + "），题目、页面和学习记录都不能使用。\n"
        "请重新安装本程序，或启动时用 --root 指定程序文件夹。";
}

std::string FailureText::PackNotAFile(const std::string& path, bool folder)
{
    return path + (folder ? " 是一个文件夹，不是题目文件，无法读取" : " 不是普通文件，无法读取") + "，请与技术支持联系！";
}
