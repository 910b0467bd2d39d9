// The catalogue loader: dat/tmdb/0000.dat, one record per line, linked as it is read.
#include "core/CKM.h"
#include "core/CTM.h"
#include "core/CTagLine.h"
#include "core/CTest.h"
#include "core/CTestTM.h"
#include "core/CVideo.h"
#include "core/CZSD.h"
#include "core/CZhangjie.h"
#include "core/Globals.h"
#include "core/QuestionNumbers.h"
#include "platform/base/codepage.h"
#include "platform/base/files.h"

#include <memory>
#include <unordered_map>
#include <unordered_set>

namespace {

// The catalogue is small; anything beyond this is not a catalogue.
constexpr size_t kMaxCatalogueBytes = 64u << 20;
// A badly damaged catalogue must not fill the session log.
constexpr int kMaxRefusalLines = 50;

std::string Text(std::string_view gbk)
{
    return plat::gbk_to_utf8(gbk);
}

std::string TrimmedText(std::string_view gbk)
{
    return plat::gbk_to_utf8(CTagLine::Trim(gbk));
}

struct LoaderState {
    int chapter { 1 };   // chapter of the running display numbers
    int place { 1 };     // next place within it
    int tmLines { 0 };   // question lines read so far
    // The question a paper line links to: the latest question read of its number.
    std::unordered_map<int, CTM*> latestQuestion;
    // The first subject of each id, and the papers made so far by subject id and paper number.
    std::unordered_map<int, CKM*> firstSubject;
    std::unordered_map<int64_t, CTest*> papers;
    int refusedEntries { 0 }; // paper lines dropped from a full paper
};

int64_t PaperKey(int kmid, int testid)
{
    return int64_t(kmid) << 32 | uint32_t(testid);
}

void MarkStorableRecords();

void ReadKM(const CTagLine& line, size_t typeAt, LoaderState& state)
{
    auto km = std::make_unique<CKM>();
    if (auto v = line.Value("id", typeAt))
        km->m_nID = CTagLine::ToInt(CTagLine::Trim(*v));
    if (auto v = line.Value("name"))
        km->m_strName = TrimmedText(*v);
    if (auto v = line.Value("version"))
        km->m_nVersion = CTagLine::ToInt(CTagLine::Trim(*v));
    CKM* p = km.release();
    g_subjectList.push_back(p);
    state.firstSubject.emplace(p->m_nID, p);
    // The shared packs fill the first subject's store, once: a later subject line costs its
    // record alone.
    if (!g_pCurrentSubject) {
        g_pCurrentSubject = p;
        p->LoadCommonPacks();
    }
}

void ReadZJ(const CTagLine& line)
{
    auto kmid = line.Value("kmid");
    auto zjid = line.Value("zjid");
    if (!kmid || !zjid)
        return;
    auto zj = std::make_unique<CZhangjie>();
    zj->m_nKmId = CTagLine::ToInt(*kmid);
    zj->m_nZjId = CTagLine::ToInt(*zjid);
    if (auto v = line.Value("name"))
        zj->m_strName = TrimmedText(*v);
    for (CKM* km : g_subjectList) {
        if (km->m_nID == zj->m_nKmId) {
            zj->m_pKM = km;
            km->m_arrChapters.push_back(zj.release());
            return;
        }
    }
}

void ReadZSD(const CTagLine& line)
{
    auto kmid = line.Value("kmid");
    auto zjid = line.Value("zjid");
    auto id = line.Value("id");
    auto require = line.Value("require");
    if (!kmid || !zjid || !id || !require)
        return;
    auto zsd = std::make_unique<CZSD>();
    zsd->m_nKmId = CTagLine::ToInt(*kmid);
    zsd->m_nZjId = CTagLine::ToInt(*zjid);
    zsd->m_nID = CTagLine::ToInt(*id);
    zsd->m_nRequire = CTagLine::ToInt(*require);
    if (auto v = line.Value("desc"))
        zsd->m_strDesc = TrimmedText(*v);
    for (CKM* km : g_subjectList) {
        if (km->m_nID != zsd->m_nKmId)
            continue;
        for (CZhangjie* zj : km->m_arrChapters) {
            if (zj->m_nZjId == zsd->m_nZjId) {
                zsd->m_pZhangjie = zj;
                zj->m_arrZSD.push_back(zsd.release());
                return;
            }
        }
    }
}

void ReadTM(const CTagLine& line, LoaderState& state)
{
    auto tm = std::make_unique<CTM>();
    tm->m_nSeq = ++state.tmLines;
    static const char* const kNumbers[] = { "tmid", "kmid", "zjid", "zsdid", "diff", "disabled", "jifen" };
    int numbers[7] = {};
    for (int i = 0; i < 7; ++i) {
        auto v = line.Value(kNumbers[i]);
        if (!v)
            return;
        numbers[i] = CTagLine::ToInt(*v);
    }
    auto zsddesc = line.Value("zsddesc");
    auto tmdesc = line.ValueToLastClose("tmdesc");
    if (!zsddesc || !tmdesc || numbers[5] == 0)
        return;
    tm->m_nTmId = numbers[0];
    tm->m_nKmId = numbers[1];
    tm->m_nZjId = numbers[2];
    tm->m_nZsdId = numbers[3];
    tm->m_nDiff = numbers[4];
    tm->m_nJifen = numbers[6];
    tm->m_strZsdDesc = Text(*zsddesc);
    tm->m_strTmDesc = Text(*tmdesc);

    if (tm->m_nZjId != state.chapter) {
        state.chapter = tm->m_nZjId;
        state.place = 1;
    }
    tm->m_strNumber = std::to_string(tm->m_nZjId) + "-" + std::to_string(state.place);
    ++state.place;

    CTM* p = tm.release();
    g_questionList.push_back(p);
    state.latestQuestion[p->m_nTmId] = p;
    for (CKM* km : g_subjectList) {
        if (km->m_nID != p->m_nKmId)
            continue;
        p->m_pKM = km;
        for (CZhangjie* zj : km->m_arrChapters) {
            if (zj->m_nZjId != p->m_nZjId)
                continue;
            for (CZSD* zsd : zj->m_arrZSD) {
                if (zsd->m_nID == p->m_nZsdId) {
                    p->m_pZSD = zsd;
                    zsd->m_arrTM.push_back(p);
                    return;
                }
            }
        }
    }
}

void ReadVideo(const CTagLine& line)
{
    if (!g_pCurrentSubject) {
        // No subject has been read yet, so nothing could receive the video.
        Globals::WriteLog("0000.dat: video line before the first subject line dropped");
        return;
    }
    auto* video = new CVideo;
    g_pCurrentSubject->m_arrVideos.push_back(video);
    auto kmid = line.Value("kmid");
    if (!kmid)
        return;
    video->m_nKmId = CTagLine::ToInt(*kmid);
    auto zjid = line.Value("zjid");
    if (!zjid)
        return;
    video->m_nZjId = CTagLine::ToInt(*zjid);
    auto filename = line.Value("filename");
    if (!filename)
        return;
    video->m_strFileName = Text(*filename);
    auto length = line.Value("length");
    if (!length)
        return;
    video->m_nLength = CTagLine::ToInt(*length);
    auto jifen = line.Value("jifen");
    if (!jifen)
        return;
    video->m_nJifen = CTagLine::ToInt(*jifen);
    auto desc = line.Value("desc");
    if (!desc)
        return;
    video->m_strDesc = Text(*desc);
}

void ReadTest(const CTagLine& line, LoaderState& state)
{
    auto kmid = line.Value("kmid");
    auto testid = line.Value("testid");
    auto tmindex = line.ValueAfterPrefix("tmindex", 9);
    auto tmid = line.Value("tmid");
    if (!kmid || !testid || !tmindex || !tmid)
        return;
    auto entry = std::make_unique<CTestTM>();
    entry->m_nKmId = CTagLine::ToInt(*kmid);
    entry->m_nTestId = CTagLine::ToInt(*testid);
    entry->m_nIndex = CTagLine::ToInt(*tmindex);
    entry->m_nTmId = CTagLine::ToInt(*tmid);
    if (auto q = state.latestQuestion.find(entry->m_nTmId); q != state.latestQuestion.end())
        entry->m_pTM = q->second;

    // The paper belongs to the first subject of its id; a paper comes into being with its first
    // entry.
    auto km = state.firstSubject.find(entry->m_nKmId);
    if (km == state.firstSubject.end())
        return;
    CTest*& target = state.papers[PaperKey(entry->m_nKmId, entry->m_nTestId)];
    if (!target) {
        target = new CTest;
        target->m_nType = 0;
        target->m_nTestId = entry->m_nTestId;
        target->m_nKmId = entry->m_nKmId;
        km->second->m_arrTests.push_back(target);
    }
    if (int(target->m_arrEntries.size()) >= CTest::kMaxEntries) {
        // A badly damaged catalogue must not fill the session log.
        if (++state.refusedEntries <= kMaxRefusalLines)
            Globals::WriteLog("0000.dat: paper " + std::to_string(entry->m_nTestId) + " has more than "
                + std::to_string(CTest::kMaxEntries) + " entries; entry " + std::to_string(entry->m_nIndex)
                + " (question " + std::to_string(entry->m_nTmId) + ") dropped");
        return;
    }
    target->m_arrEntries.push_back(entry.release());
}

// Which records may be written to the learner's tables. A damaged catalogue (a flipped bit in a
// number) must not add rows there: a record whose number names no question, whose subject,
// chapter or knowledge point does not exist, or that repeats an earlier record's subject and
// number stays in the lists but is never stored.
void MarkStorableRecords()
{
    std::unordered_set<int64_t> seen;
    int refused = 0;
    for (CTM* tm : g_questionList) {
        if (!tm)
            continue;
        const char* why = nullptr;
        if (tm->m_nTmId < kFirstQuestion || tm->m_nTmId > kLastQuestion)
            why = "no such question number";
        else if (!tm->m_pKM)
            why = "no such subject";
        else if (!tm->m_pZSD)
            why = "no such chapter or knowledge point";
        else if (!seen.insert(int64_t(tm->m_nKmId) << 32 | uint32_t(tm->m_nTmId)).second)
            why = "repeats an earlier question line";
        tm->m_bStorable = why ? 0 : 1;
        if (why && ++refused <= kMaxRefusalLines)
            Globals::WriteLog("0000.dat: question line " + std::to_string(tm->m_nSeq) + " (tmid "
                + std::to_string(tm->m_nTmId) + ", kmid " + std::to_string(tm->m_nKmId) + ", zjid "
                + std::to_string(tm->m_nZjId) + ", zsdid " + std::to_string(tm->m_nZsdId) + "): " + why
                + "; its state is not stored");
    }
    if (refused > kMaxRefusalLines)
        Globals::WriteLog("0000.dat: " + std::to_string(refused) + " question lines in all are not stored");
}

} // namespace

void Globals::LoadKMFromXML()
{
    auto bytes = plat::read_file(AppFilePath("dat/tmdb/0000.dat"), kMaxCatalogueBytes);
    if (!bytes) {
        WriteLog("0000.dat 无法打开");
        return;
    }
    LoadKMFromText(*bytes);
}

void Globals::LoadKMFromText(std::string_view gbk)
{
    LoaderState state;
    // Records of an earlier text stay linkable, as they were found by searching the lists.
    for (CTM* tm : g_questionList)
        if (tm)
            state.latestQuestion[tm->m_nTmId] = tm;
    for (CKM* km : g_subjectList) {
        state.firstSubject.emplace(km->m_nID, km);
        for (CTest* test : km->m_arrTests)
            if (test && state.firstSubject[km->m_nID] == km)
                state.papers.emplace(PaperKey(km->m_nID, test->m_nTestId), test);
    }
    for (const std::string& text : CTagLine::SplitLines(gbk)) {
        CTagLine line(text);
        size_t typeAt = line.Position("type");
        auto type = line.Value("type");
        if (!type)
            continue;
        std::string kind = plat::gbk_ascii_lower(*type);
        if (kind == "km")
            ReadKM(line, typeAt, state);
        else if (kind == "zj")
            ReadZJ(line);
        else if (kind == "zsd")
            ReadZSD(line);
        else if (kind == "tm")
            ReadTM(line, state);
        else if (kind == "video")
            ReadVideo(line);
        else if (kind == "test")
            ReadTest(line, state);
    }
    if (state.refusedEntries > kMaxRefusalLines)
        Globals::WriteLog("0000.dat: " + std::to_string(state.refusedEntries) + " paper lines in all dropped from full papers");
    MarkStorableRecords();
}

void Globals::FreeCatalogue()
{
    // A record reachable twice (an entry shared by two papers of subjects with the same id) is
    // freed once.
    std::unordered_set<const void*> freed;
    auto free = [&](auto* p) {
        if (p && freed.insert(p).second)
            delete p;
    };
    for (CTM* tm : g_questionList)
        free(tm);
    g_questionList.clear();
    for (CKM* km : g_subjectList) {
        for (CZhangjie* zj : km->m_arrChapters) {
            for (CZSD* zsd : zj->m_arrZSD)
                free(zsd);
            free(zj);
        }
        for (CVideo* video : km->m_arrVideos)
            free(video);
        for (CTest* test : km->m_arrTests) {
            if (freed.count(test))
                continue;
            for (CTestTM* entry : test->m_arrEntries)
                free(entry);
            free(test);
        }
        free(km);
    }
    g_subjectList.clear();
    g_pCurrentSubject = nullptr;
}
