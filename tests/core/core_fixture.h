/*
 * Gives each test its own program folder and helpers to write and load a catalogue, open the
 * learner's database and read back what the program wrote to pf_blue. The state it guards is
 * global and outlives a test object, so Reset runs both before and after each test. The free
 * functions build pictures and a pack in memory, with no folder needed.
 */
#pragma once
// A program folder in a temporary directory, with the program-wide state reset around each test.
#include "core/CExtractFiles.h"
#include "core/CKM.h"
#include "core/Globals.h"
#include "db/connection.h"
#include "db/recordset.h"
#include "db/schema.h"
#include "lib/pack_writer.h"
#include "platform/base/codepage.h"
#include "platform/controls/msgbox.h"
#include "platform/draw/image.h"
#include "support/program_folder.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

class CoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Must come before the folder is set, because Reset clears g_strAppDir.
        Reset();
        g_strAppDir = dir.path();
        std::filesystem::create_directories(dir / "pf_blue");
        plat::clear_message_box_log();
    }
    void TearDown() override { Reset(); }

    static void Reset()
    {
        Globals::FreeCatalogue();
        Globals::CloseConnection();
        g_pConnection = nullptr;
        g_strAppDir.clear();
        Globals::m_pfnLiveMethodMarks = nullptr;
        Globals::ResetRun();
    }

    // Writes the catalogue, given as UTF-8, in GBK.
    void WriteCatalogue(const std::string& utf8)
    {
        qxvtest::write_bytes(dir / "dat/tmdb/0000.dat", plat::utf8_to_gbk(utf8));
    }
    void LoadCatalogue(const std::string& utf8)
    {
        WriteCatalogue(utf8);
        Globals::LoadKMFromXML();
    }
    // Makes the template and opens the learner's database from it.
    void OpenDatabase() { ASSERT_TRUE(qxvtest::open_learner_database()); }
    int Count(const std::string& sql) { return qxvtest::count_of(sql); }
    std::vector<std::string> Boxes() { return qxvtest::message_box_texts(); }
    std::string PageFile(const std::string& name) { return qxvtest::read_bytes(dir / ("pf_blue/" + name)); }

    // Destroyed only after TearDown, so Reset closes the connection while this object still
    // exists.
    qxvtest::TempDir dir;
};

// Small encoded pictures for pack and store tests.
inline std::string TestJpeg(int w = 8, int h = 6, plat::Pixel color = 0xFF3366CC)
{
    plat::Surface s(w, h, color);
    return plat::encode_jpeg(s, 90);
}

// With the default 3 by 2 pixels a row has 9 bytes, padded to 12, so the file has 54 + 24 = 78
// bytes.
inline std::string TestBmp(int w = 3, int h = 2)
{
    // 24-bit bottom-up BMP, rows padded to 4 bytes.
    int row = (w * 3 + 3) & ~3;
    std::string out = "BM";
    // Shifts put the low byte first, as BMP requires, whatever the byte order of the machine.
    auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) out += char((v >> (8 * i)) & 0xFF); };
    auto u16 = [&](uint16_t v) { out += char(v & 0xFF); out += char(v >> 8); };
    u32(uint32_t(54 + row * h));
    u32(0);
    // Pixels start after the 14-byte file header and the 40-byte info header.
    u32(54);
    u32(40);
    u32(uint32_t(w));
    // A positive height means bottom-up, so y 0 below is the bottom row of the picture.
    u32(uint32_t(h));
    u16(1);
    u16(24);
    u32(0);
    u32(uint32_t(row * h));
    u32(2835);
    u32(2835);
    u32(0);
    u32(0);
    for (int y = 0; y < h; ++y) {
        std::string r(size_t(row), '\0');
        for (int x = 0; x < w; ++x) {
            // Bytes go blue, green, red. Blue grows with the column and green with the row, so a
            // swapped or flipped picture shows.
            r[size_t(x * 3)] = char(0x10 * x);
            r[size_t(x * 3 + 1)] = char(0x20 * y);
            r[size_t(x * 3 + 2)] = char(0xFF);
        }
        out += r;
    }
    return out;
}

// A pack whose n entries all name the same bytes (entry 0 read first).
inline std::string SharedBytesPack(const std::string& blob, int n)
{
    std::string out = blob;
    // Written from the last entry to the first, since the pack is read from its end.
    for (int i = n - 1; i >= 0; --i) {
        std::string name = "p" + std::to_string(i) + ".jpg";
        tool::put_u32(out, 0);
        tool::put_u32(out, uint32_t(blob.size()));
        out += '\0';
        out += name;
        tool::put_u32(out, uint32_t(name.size()));
    }
    tool::put_u32(out, 0);
    tool::put_u32(out, uint32_t(n));
    out += CExtractFiles::kSignature;
    tool::put_u32(out, 21);
    return out;
}
