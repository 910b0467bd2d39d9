#pragma once
// One subject of the catalogue: its chapters, videos and papers. The first subject also keeps the
// shared picture store, filled from the packs of dat/common at start-up.
#include "core/CDBImage.h"
#include "platform/draw/image.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CTest;
class CVideo;
class CZhangjie;

namespace db {
class Recordset;
}

class CKM {
public:
    CKM() = default;
    // Empties the picture store; chapters, videos and papers are freed with the catalogue.
    virtual ~CKM();
    CKM(const CKM&) = delete;
    CKM& operator=(const CKM&) = delete;

    // Reads every shared pack of dat/common into the store of g_pCurrentSubject (whatever subject it
    // is called on), in case-insensitive name order, replacing what the store held. Each pack
    // loads on its own: one whose list cannot be read, that fails while extracting, or that holds
    // pictures the store cannot keep (no picture, larger than a frame) is named in a box once per
    // run, and the other packs and pictures are kept. The catalogue calls it once, for its first
    // subject.
    void LoadCommonPacks();
    // How many times the shared packs were read in this process (for tests).
    static int s_nCommonPackLoads;
    // The decoded picture of the stored name (compared without regard to ASCII case), or null; the
    // picture stays valid as long as anyone holds it. A picture larger than a frame, or whose data
    // is too short for its size, is null without being decoded. Pictures smaller than a frame
    // (menu panes and their items, buttons, boxes) are decoded once and kept for the next caller, up to
    // kCacheBytes in all, the least recently asked for going first; frame-sized ones (backgrounds)
    // are decoded on every call and kept only by their holders. UI thread only.
    plat::ImageRef GetImage(std::string_view name);
    // Trims the kept pictures to the bound. Holders keep theirs.
    void ReleaseDecodedImages();
    // Drops every kept picture (the store's records stay).
    void ClearDecodedImages();
    // Bytes of decoded pixels the store keeps.
    size_t DecodedBytes() const { return m_nCachedBytes; }

    static constexpr size_t kCacheBytes = 24u << 20;
    // The tallest menu pane (26 items) takes about 520 KB; an 800 x 600 frame picture 1.8 MB.
    static constexpr size_t kCachedPictureMaxBytes = 1u << 20;
    // Frees every stored picture and empties the store.
    void ClearImageMap();
    // Enters a stored record under its (already lower-case) name, replacing an earlier record of
    // that name in the map; the store keeps both records.
    void AddStoredImage(std::unique_ptr<CDBImage> record);

    // Kept: part of the program's documented interface. Loaders from tables that only the spare
    // connection would reach; it is never opened, so both report the database error in a message
    // box and add nothing.
    void LoadCommonImages();
    void LoadVideoTable();

    int m_nID { 0 };
    std::string m_strName;
    std::string m_strUnused1;
    int m_nVersion { 0 };
    std::string m_strUnused2;
    std::string m_strUnused3;
    db::Recordset* m_pUnusedRecordset { nullptr };
    std::vector<CZhangjie*> m_arrChapters; // owned; freed with the catalogue
    std::vector<CVideo*> m_arrVideos;      // owned; freed with the catalogue
    std::vector<CTest*> m_arrTests;        // owned; freed with the catalogue (random papers too)

    // The picture store: lower-case "pack\name" to a record that m_arrImages owns. A record that a
    // later one replaced in the map stays in m_arrImages until the store is cleared.
    std::map<std::string, CDBImage*> m_mapImages;
    std::vector<std::unique_ptr<CDBImage>> m_arrImages;

private:
    struct Cached {
        plat::ImageRef image;
        size_t bytes { 0 };
        uint64_t lastUse { 0 };
    };
    void TrimCache(size_t budget);

    std::map<const CDBImage*, Cached> m_cache; // by stored record, so a replaced record is not served
    size_t m_nCachedBytes { 0 };
    uint64_t m_nUseCounter { 0 };
};
