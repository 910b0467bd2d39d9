/*
 * Draws papers from the question catalogue. MakePaper narrows the catalogue with CandidatePool,
 * then takes questions out with Draw until the paper is full or the pool is empty.
 * MakeAuthoringSet deals the whole catalogue into papers of 40 as text, which WriteAuthoringSet
 * puts into two files. Both get their numbers through a RandomSource, so Seed affects them only
 * when that source is Next.
 */
#include "activities/RandomPaper.h"

#include "core/CKM.h"
#include "core/CTM.h"
#include "core/CTest.h"
#include "core/CTestTM.h"
#include "core/Globals.h"
#include "shell/CPageFile.h"

#include <algorithm>
#include <cstdio>
#include <random>

namespace randompaper {

namespace {

std::minstd_rand& Engine()
{
    static std::minstd_rand engine { 1 };
    return engine;
}

std::string Line(const char* format, int a, int b, int c, int d)
{
    char buf[160];
    std::snprintf(buf, sizeof buf, format, a, b, c, d);
    return buf;
}

} // namespace

void Seed(unsigned nSeed)
{
    // The generator has no increment, so a state of zero would stay zero; 0 is taken as 1.
    Engine().seed(nSeed == 0 ? 1u : nSeed);
}

int Next()
{
    return int(Engine()() % 32768u);
}

CTM* Draw(std::vector<CTM*>& pool, const RandomSource& random)
{
    int n = int(pool.size());
    int r = std::clamp(random(), 0, 32767);
    // With n = 40, r = 16384 gives 20 and r = 32767 gives 40, one past the end, folded onto 39. An
    // empty pool gives 0, then -1, and ends as null.
    int i = int(double(n * r) / 32767.0);
    if (i == n)
        i = n - 1;
    if (i < 0 || i >= n)
        return nullptr;
    CTM* tm = pool[size_t(i)];
    pool.erase(pool.begin() + i);
    return tm;
}

std::vector<CTM*> CandidatePool(const std::vector<CTM*>& questions)
{
    std::vector<CTM*> copy;
    for (CTM* tm : questions)
        if (tm)
            copy.push_back(tm);
    std::vector<CTM*> pool;
    auto moveFromBack = [&](auto wanted) {
        // Going down from the end, an erase shifts only entries already looked at; each tier lands
        // in reverse catalogue order.
        for (size_t i = copy.size(); i-- > 0;)
            if (wanted(*copy[i])) {
                pool.push_back(copy[i]);
                copy.erase(copy.begin() + std::ptrdiff_t(i));
            }
    };
    moveFromBack([](const CTM& tm) { return tm.m_nStatus <= 0; });
    // Tiers decide which questions are in the pool, not which are drawn first: 25 at status 0 and
    // 10 at status 1 make 35, so the rest join and Draw picks from the whole pool.
    if (pool.size() < size_t(CTest::kMaxEntries))
        moveFromBack([](const CTM& tm) { return tm.m_nStatus == 1; });
    if (pool.size() < size_t(CTest::kMaxEntries))
        pool.insert(pool.end(), copy.begin(), copy.end());
    return pool;
}

CTest* MakePaper(CKM& subject, const std::vector<CTM*>& questions, const RandomSource& random)
{
    auto* paper = new CTest;
    paper->m_nKmId = subject.m_nID;
    paper->m_nTestId = subject.m_arrTests.empty() || !subject.m_arrTests.back() ? 1
                                                                                : subject.m_arrTests.back()->m_nTestId + 1;
    paper->m_nType = 2;
    // The paper joins the subject's list before any draw, so an empty catalogue still leaves a
    // paper without entries there.
    subject.m_arrTests.push_back(paper);

    std::vector<CTM*> pool = CandidatePool(questions);
    for (int k = 1; k <= CTest::kMaxEntries; ++k) {
        CTM* tm = Draw(pool, random);
        if (!tm)
            break;
        auto* entry = new CTestTM;
        entry->m_nKmId = paper->m_nKmId;
        entry->m_nTestId = paper->m_nTestId;
        entry->m_nIndex = k;
        entry->m_nTmId = tm->m_nTmId;
        entry->m_pTM = tm;
        paper->m_arrEntries.push_back(entry);
        if (g_pConnection) {
            try {
                g_pConnection->execute(
                    "insert into tb_randomtest(f_kmid,f_testid,f_tmindex,f_tmid,f_jifen) values (?,?,?,?,1)",
                    { paper->m_nKmId, paper->m_nTestId, k, tm->m_nTmId });
            } catch (const std::exception& e) {
                // Nothing reads these rows; the paper is made all the same.
                Globals::WriteLog(std::string("SQL failed: ") + e.what());
            }
        }
    }
    return paper;
}

AuthoringSet MakeAuthoringSet(int nSubjectId, const std::vector<CTM*>& questions, const RandomSource& random)
{
    AuthoringSet set;
    set.sql = "delete from tb_test;\r\n";
    std::vector<CTM*> pool;
    for (CTM* tm : questions)
        if (tm)
            pool.push_back(tm);
    std::vector<CTM*> used;
    size_t n = pool.size();
    size_t papers = n / 40 + (n % 40 ? 1 : 0);
    for (size_t p = 1; p <= papers; ++p) {
        for (int k = 1; k <= 40; ++k) {
            CTM* tm = Draw(pool, random);
            if (!tm)
                break;
            // With 85 questions there are 3 papers and 120 draws. Draw 85 empties the pool, the 84
            // others return, and the one just drawn waits for the next refill, so it cannot come
            // twice running.
            if (pool.empty()) {
                // Everything has been drawn once: the used questions come back, this one after.
                pool = std::move(used);
                used.clear();
            }
            used.push_back(tm);
            set.sql += Line("insert into tb_test(f_kmid,f_testid,f_tmindex,f_tmid,f_jifen) values (%d,%d,%d,%d,1);\r\n",
                nSubjectId, int(p), k, tm->m_nTmId);
            set.txt += Line("<type:test><kmid:%d><testid:%d><tmindex:%d ><tmid:%d><jifen:1>\r\n", nSubjectId, int(p), k,
                tm->m_nTmId);
        }
    }
    return set;
}

bool WriteAuthoringSet(const AuthoringSet& set)
{
    bool ok = true;
    for (auto [name, text] : { std::pair { ".mnkc.sql", &set.sql }, std::pair { ".mnkc.txt", &set.txt } }) {
        CPageFile file(Globals::PageFilePath(name));
        if (!file.IsOpen()) {
            ok = false; // nothing is written through a file that does not exist
            continue;
        }
        file.Write(*text);
        // Close stands first so that it runs even after the other file has failed.
        ok = file.Close() && ok;
    }
    return ok;
}

} // namespace randompaper
