// The texts of failures as the learner reads them, from errno and from SQLite's result codes.
#include "core/FailureText.h"

#include "core/ProgramPlaces.h"
#include "db/error.h"
#include "platform/base/files.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>

namespace {
// The page folder as the learner reads it in a message.
std::string PageFolderText()
{
    // Joined anew on every call, so a message names the folder as the two globals stand when the
    // text is composed.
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
// Less certain than kDiskFull: an I/O error does not itself say the disk is full, so the text
// offers that only as a possibility.
constexpr const char* kDatabaseWriteError = "磁盘写入出错，可能空间已满";
constexpr const char* kDamaged = "文件已损坏";
constexpr const char* kInUse = "文件被其他程序占用";
constexpr const char* kDatabaseError = "数据库出错";
// The disk the file is on ("所在的" + the disk's reason).
constexpr const char* kOnItsDisk = "所在的";

// This is a printf format with exactly one %s, which KeptInFiles fills with the page folder. A
// literal percent sign added here would have to be doubled.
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
    // The first entry whose name occurs anywhere in `detail` wins, so order matters:
    // tb_st_tmmethod contains tb_st_tm and has to stand before it. With the two swapped, a detail
    // of "tb_st_tmmethod rolled back" would be called 做题状态. A detail that names several tables
    // gets one text, chosen by the order here and not by the order in the detail. With no match,
    // the general 学习记录 is used.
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

// Gives a bare phrase without closing punctuation, because the callers set it inside （） in their
// own sentences. Errors not listed fall to a plain 不能写入.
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

// The code is reduced to its primary code first, so an extended code, such as one of the I/O error
// variants, gets the text of its family. DurableWrite::ReportFailure hands its code here through
// DatabaseWriteFailed; a code that stayed at kError ends in the default.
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

// The checks run from the most specific cause to the least: a link, a missing file, the error met
// in the folder, and only then the database code. A folder error other than the three listed does
// not decide anything, and the database code is asked.
std::string FailureText::DatabaseOpenReason(bool link, bool missing, int folderError, int code)
{
    if (link)
        return "它是一个链接，学习记录不经链接写入";
    if (missing)
        return "文件不存在";
    // An intact file fails on a full disk too (its side files cannot be made): the disk is named.
    switch (folderError) {
    // These two reasons speak of the disk and not of the file, so the prefix is put before them:
    // ENOSPC gives 所在的磁盘空间已满. EFBIG speaks of the file itself and goes without it.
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

// `reason` is set inside （） as it stands, so it has to be a phrase like those of
// DatabaseOpenReason. `existing` adds the assurance that the original file was left unchanged,
// which only makes sense when there was one.
std::string FailureText::DatabaseOpenFailed(const std::string& path, const std::string& reason, bool pageFolderWritable,
    bool existing)
{
    std::string message = "学习记录数据库“" + path + "”无法打开（" + reason + "）。\n";
    message += pageFolderWritable ? KeptInFiles() : NothingKeptText();
    if (existing)
        message += "原文件未作改动。";
    return message;
}

// `detail` is only searched for table names and is not shown; the caller logs it. `keptInFiles`
// picks the second line: ReportFailure passes the result of the state files saver, or true when it
// ran none.
std::string FailureText::DatabaseWriteFailed(const std::string& path, int code, const std::string& detail,
    bool keptInFiles)
{
    // Exactly what did not reach the file; what was written before stays.
    std::string message = "学习记录无法写入“" + path + "”（" + ForDatabaseCode(code) + "）：" + LostRowsText(detail) + "没有保存。\n";
    message += keptInFiles ? KeptInFiles()
                           : "做题状态、视频进度和试卷成绩也无法存入“" + PageFolderText() + "”文件夹。";
    return message;
}

// `notOpen` takes precedence: the code is read only when the database was open and a read failed.
std::string FailureText::ReportIncomplete(const std::string& path, bool notOpen, int code)
{
    return "报告中有些内容无法从学习记录数据库“" + path + "”读出（" + (notOpen ? std::string("数据库没有打开") : ForDatabaseCode(code))
        + "），报告中缺少这些内容；其余内容照常显示。";
}

// An `err` of 0 means there is no errno to explain, and the text then says the file could not be
// read.
std::string FailureText::SettingsNotSaved(const std::string& path, int err)
{
    return "设置无法保存到“" + path + "”（" + (err ? ForErrno(err) : std::string("文件无法读取")) + "），下次启动时仍按原来的设置。";
}

std::string FailureText::ProgramFilesMissing(const std::string& folder, const std::string& missing)
{
    return "程序文件夹“" + folder + "”中没有本程序的文件（缺少 " + missing + "），题目、页面和学习记录都不能使用。\n"
        "请重新安装本程序，或启动时用 --root 指定程序文件夹。";
}

// Damaged and incomplete databases, and names a link or a folder holds.
namespace {
// Each kind of the learner's rows once, in the order first met.
void AddKind(std::vector<std::string>& kinds, const std::string& kind)
{
    // Empty kinds are dropped, so the empty string KindOfTable returns for a table it does not
    // know adds nothing to a message. The linear search keeps the order of first meeting, which a
    // set would lose.
    if (!kind.empty() && std::find(kinds.begin(), kinds.end(), kind) == kinds.end())
        kinds.push_back(kind);
}

std::string JoinKinds(const std::vector<std::string>& kinds)
{
    std::string out;
    for (const std::string& k : kinds)
        out += (out.empty() ? "" : "、") + k;
    return out;
}
} // namespace

namespace {
// The learner's tables by what their rows are to the learner, the kinds in the order they are
// said (the states first).
const std::pair<const char*, const char*> kTableKinds[] = {
    { "tb_st_tm", "做题状态" },
    { "tb_st_video", "视频进度" },
    { "tb_st_test", "试卷成绩" },
    { "tb_op_login", "学习时间" },
    { "tb_op_tm", "做题记录" },
    { "tb_op_tm_detail", "做题明细和方法记录" },
    { "tb_st_tmmethod", "做题明细和方法记录" },
    { "tb_op_video", "视频学习记录" },
    { "tb_op_test", "考试记录" },
    { "tb_randomtest", "随机组卷的试卷" },
    { "tb_localversion", "升级程序的版本记录" },
};
} // namespace

// Compares whole names, unlike LostRowsText, so tb_st_tm and tb_st_tmmethod cannot be confused and
// the order of kTableKinds does not affect the result.
std::string FailureText::KindOfTable(const std::string& table)
{
    for (const auto& [name, text] : kTableKinds)
        if (table == name)
            return text;
    return std::string();
}

// Sums the salvaged tables up by kind. The outer loop runs over kTableKinds, so the kinds come out
// in that order whatever the order of `tables`, and a table not listed there is passed over.
// keptKinds and keptRows are parallel: an entry added to one must be added to the other.
std::string FailureText::DatabaseReplaced(const std::string& path, const std::string& aside,
    const std::vector<db::SalvagedTable>& tables)
{
    std::vector<std::string> keptKinds;
    std::vector<int64_t> keptRows;
    std::vector<std::string> lost;
    for (const auto& entry : kTableKinds) {
        for (const auto& t : tables) {
            if (t.table != entry.first)
                continue;
            std::string kind = entry.second;
            // Tables that share a kind are added together: 120 rows of tb_op_tm_detail and 30 of
            // tb_st_tmmethod are said once, as 做题明细和方法记录 150 条.
            if (t.rows > 0) {
                auto at = std::find(keptKinds.begin(), keptKinds.end(), kind);
                if (at == keptKinds.end()) {
                    keptKinds.push_back(kind);
                    keptRows.push_back(t.rows);
                } else {
                    keptRows[size_t(at - keptKinds.begin())] += t.rows;
                }
            }
            // Separate from the row count on purpose: a table salvaged in part is named both among
            // the kinds found, with its rows, and among those not fully found.
            if (!t.whole)
                AddKind(lost, kind);
        }
    }
    std::string message = "学习记录数据库“" + path + "”无法使用（" + kDamaged + "），原文件已改名为“" + aside
        + "”保留，并按模板新建了学习记录数据库。\n";
    if (keptKinds.empty()) {
        message += "原文件中的学习记录都无法读出，没有找回。";
    } else {
        message += "已找回：";
        for (size_t i = 0; i < keptKinds.size(); ++i)
            message += (i ? "、" : "") + keptKinds[i] + " " + std::to_string(keptRows[i]) + " 条";
        message += "。";
        message += lost.empty() ? "原文件中的学习记录全部找回。" : "\n未能全部找回：" + JoinKinds(lost) + "。";
    }
    return message;
}

// `missing` is listed as given, while `tables` is turned into kinds, so two tables of one kind are
// said once and unknown ones are left out.
std::string FailureText::DatabaseRepaired(const std::string& path, const std::vector<std::string>& missing,
    const std::vector<std::string>& tables)
{
    std::string list;
    for (const std::string& m : missing)
        list += (list.empty() ? "" : "、") + m;
    std::vector<std::string> lost;
    for (const std::string& t : tables)
        AddKind(lost, KindOfTable(t));
    std::string message = "学习记录数据库“" + path + "”缺少本程序的表或列（" + list + "），已按模板补上。\n";
    // This clause ends in "；" because the closing sentence about the remaining records always
    // follows it.
    if (!lost.empty())
        message += "其中原有的" + JoinKinds(lost) + "已丢失；";
    return message + "其余学习记录都已保留。";
}

// Each file gets its own line with the cause and the new name, if it could be renamed. `err`
// serves as a marker here: ELOOP for a link, EISDIR for a folder, anything else for a file that is
// not the program's.
std::string FailureText::DatabaseSideFilesTaken(const std::string& path, const std::vector<TakenSideFile>& files)
{
    std::string message;
    bool stuck = false;
    for (const TakenSideFile& f : files) {
        std::string cause = f.err == ELOOP ? "是一个链接" : f.err == EISDIR ? "是一个文件夹" : "不是本程序的文件";
        message += "学习记录数据库的附属文件“" + f.side + "”" + cause + "，学习记录不经它写入；";
        message += f.aside ? "它已改名为“" + *f.aside + "”保留。\n" : "它也无法改名。\n";
        // One file that could not be moved away is enough: the ending then says the database
        // cannot be opened, even if all the others were renamed.
        stuck = stuck || !f.aside;
    }
    if (stuck)
        return message + "学习记录数据库“" + path + "”无法打开。\n" + KeptInFiles();
    return message + "学习记录照常保存在“" + path + "”。";
}

std::string FailureText::GeneratedNameTaken(const std::string& path, int err, const std::string& folder)
{
    return "文件“" + path + "”不能写入（" + ForErrno(err) + "）。\n生成的页面、做题用的临时文件和学习日志改放在“" + folder
        + "”，程序照常使用。";
}

std::string FailureText::PackNotAFile(const std::string& path, bool folder)
{
    return path + (folder ? " 是一个文件夹，不是题目文件，无法读取" : " 不是普通文件，无法读取") + "，请与技术支持联系！";
}
