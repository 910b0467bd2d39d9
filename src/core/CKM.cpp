#include "core/CKM.h"

#include "core/CExtractFiles.h"
#include "core/CVideo.h"
#include "core/DurableWrite.h"
#include "core/Globals.h"
#include "core/PictureHeader.h"
#include "db/recordset.h"
#include "platform/base/codepage.h"
#include "platform/base/files.h"
#include "platform/controls/msgbox.h"

#include <algorithm>
#include <mutex>
#include <set>
#include <dirent.h>
#include <sys/stat.h>

namespace {

// The regular files of a folder whose names end in ".dat" (any case), in case-insensitive order:
// the order decides which packs are read before a damaged one stops the loading.
std::vector<std::string> ListPacks(const std::string& folder)
{
    std::vector<std::string> names;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return names;
    while (dirent* e = ::readdir(dir)) {
        std::string name = e->d_name;
        if (name.size() < 4 || plat::ascii_lower(name.substr(name.size() - 4)) != ".dat")
            continue;
        struct stat st;
        if (::stat((folder + "/" + name).c_str(), &st) != 0 || !S_ISREG(st.st_mode))
            continue;
        names.push_back(name);
    }
    ::closedir(dir);
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        std::string la = plat::ascii_lower(a), lb = plat::ascii_lower(b);
        return la != lb ? la < lb : a < b;
    });
    return names;
}

} // namespace

int CKM::s_nCommonPackLoads = 0;

CKM::~CKM()
{
    ClearImageMap();
}

void CKM::LoadCommonPacks()
{
    CKM* store = g_pCurrentSubject;
    if (!store)
        return;
    // Read into an empty store: loading again replaces what an earlier load kept.
    store->ClearImageMap();
    ++s_nCommonPackLoads;
    auto folder = plat::resolve_path(Globals::AppFilePath("dat/common"));
    if (!folder)
        return;
    // Each pack loads or fails on its own: a damaged pack, or a stray file with the extension,
    // must not keep the packs after it from the store. The learner is told which files failed,
    // once per file and run.
    static std::mutex reportedMutex;
    static std::set<std::string> reported;
    std::string unreadable, broken;
    for (const std::string& name : ListPacks(*folder)) {
        std::string path = *folder + "/" + name;
        CExtractFiles extract(path);
        std::vector<FileInfo> list;
        bool listed = extract.ReadFileList(list);
        bool extracted = false;
        if (listed) {
            extract.m_nMode = 1;
            extracted = extract.ExtractAll(list, "notused");
        }
        if (extract.m_nRefusedPictures > 0)
            Globals::WriteLog("dat/common/" + name + ": " + std::to_string(extract.m_nRefusedPictures)
                + " picture(s) left out of the store, the first " + extract.m_strFirstRefusal);
        if (listed && extracted && extract.m_nRefusedPictures == 0)
            continue;
        if (!listed || !extracted)
            Globals::WriteLog("dat/common/" + name + (listed ? ": Extra files error ." : ": file list cannot be read"));
        {
            std::lock_guard lock(reportedMutex);
            if (!reported.insert(path).second)
                continue;
        }
        (listed ? broken : unreadable) += "\n" + path;
    }
    if (!unreadable.empty())
        plat::message_box(plat::kNoWindow, "读取文件列表失败，请与技术支持联系！" + unreadable);
    if (!broken.empty())
        plat::message_box(plat::kNoWindow, "公共资源包已损坏，其中的部分图片无法使用，请与技术支持联系！" + broken);
}

void CKM::AddStoredImage(std::unique_ptr<CDBImage> record)
{
    m_mapImages[record->m_strName] = record.get();
    m_arrImages.push_back(std::move(record));
}

plat::ImageRef CKM::GetImage(std::string_view name)
{
    auto it = m_mapImages.find(plat::ascii_lower(name));
    if (it == m_mapImages.end() || !it->second)
        return nullptr;
    const CDBImage* stored = it->second;
    if (auto c = m_cache.find(stored); c != m_cache.end()) {
        c->second.lastUse = ++m_nUseCounter;
        return c->second.image;
    }
    // Whatever filled the store, a picture is shown in a frame: one larger than a frame, or whose
    // data is too short for the size it declares, is refused before any pixel memory is taken.
    PictureHeader header = PictureHeader::Read(stored->m_hData);
    if (!header || header.size.cx > CExtractFiles::kMaxPictureWidth || header.size.cy > CExtractFiles::kMaxPictureHeight)
        return nullptr;
    plat::DecodeResult decoded
        = plat::decode_image(stored->m_hData, int64_t(CExtractFiles::kMaxPictureWidth) * CExtractFiles::kMaxPictureHeight);
    if (!decoded)
        return nullptr;
    size_t bytes = size_t(decoded.image->width()) * size_t(decoded.image->height()) * sizeof(plat::Pixel);
    if (bytes <= kCachedPictureMaxBytes) {
        TrimCache(kCacheBytes - bytes);
        m_cache[stored] = { decoded.image, bytes, ++m_nUseCounter };
        m_nCachedBytes += bytes;
    }
    return decoded.image;
}

void CKM::TrimCache(size_t budget)
{
    while (m_nCachedBytes > budget && !m_cache.empty()) {
        auto oldest = m_cache.begin();
        for (auto c = m_cache.begin(); c != m_cache.end(); ++c)
            if (c->second.lastUse < oldest->second.lastUse)
                oldest = c;
        m_nCachedBytes -= oldest->second.bytes;
        m_cache.erase(oldest);
    }
}

void CKM::ReleaseDecodedImages()
{
    TrimCache(kCacheBytes);
}

void CKM::ClearDecodedImages()
{
    m_cache.clear();
    m_nCachedBytes = 0;
}

void CKM::ClearImageMap()
{
    // The kept pictures are keyed by the records that go here.
    ClearDecodedImages();
    m_mapImages.clear();
    m_arrImages.clear();
}

void CKM::LoadCommonImages()
{
    try {
        if (!g_pSpareConnection)
            throw db::Error("database connection is not open");
        db::Recordset rs(*g_pSpareConnection, "SELECT * FROM tb_image WHERE f_id = 0");
        if (rs.empty()) {
            plat::message_box(plat::kNoWindow, "数据为空");
            return;
        }
        for (; !rs.eof(); rs.move_next()) {
            auto record = std::make_unique<CDBImage>();
            record->m_strName = rs.get_text("f_filename").value_or("");
            if (auto bytes = rs.get_blob("f_image")) {
                record->m_hData = std::move(*bytes);
                record->m_bHasData = true;
            }
            AddStoredImage(std::move(record));
        }
    } catch (const std::exception& e) {
        DurableWrite::ShowDbError(e);
    }
}

void CKM::LoadVideoTable()
{
    try {
        if (!g_pSpareConnection)
            throw db::Error("database connection is not open");
        db::Recordset rs(*g_pSpareConnection, "SELECT * FROM tb_video");
        if (rs.empty()) {
            plat::message_box(plat::kNoWindow, "数据为空");
            return;
        }
        for (; !rs.eof(); rs.move_next()) {
            auto* video = new CVideo;
            m_arrVideos.push_back(video);
            video->m_nKmId = rs.get_int("f_kmid").value_or(0);
            video->m_nZjId = rs.get_int("f_zjid").value_or(0);
            video->m_nLength = rs.get_int("f_length").value_or(0);
            video->m_nJifen = rs.get_int("f_jifen").value_or(0);
            video->m_strFileName = rs.get_text("f_filename").value_or("");
            video->m_strDesc = rs.get_text("f_desc").value_or("");
        }
    } catch (const std::exception& e) {
        DurableWrite::ShowDbError(e);
    }
}
