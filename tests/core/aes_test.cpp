/*
 * Checks the block cipher against known vectors, then the file and folder calls built on it, then
 * the matching of names against wildcard patterns. The hex helpers turn vectors into bytes and
 * results back into text, and one fixed 16-byte key serves the file and folder tests. Those tests
 * write small files into a temporary folder, run a call and read back what it left. A file call
 * gives 1 for success and 0 for refusal. The folder calls here give 1 even where single files are
 * refused or the folder is missing, so their tests look at the files as well.
 */
#include "core/CAesCipher.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace aes_test {

using qxvtest::TempDir;

// Takes two digits at a time: "2b7e" becomes { 0x2b, 0x7e }. The bound is written i + 1 < size so
// that an empty string gives no bytes instead of wrapping below zero; an odd last digit is
// dropped. std::stoi throws on a pair that does not begin with a hex digit.
std::vector<uint8_t> FromHex(const std::string& hex)
{
    std::vector<uint8_t> out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(uint8_t(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return out;
}

// High half first: 0x2b gives d[2] and d[11], so "2b". The digits are lower case and the results
// are compared as strings, so expected values must be written in lower case too.
std::string ToHex(const uint8_t* p, size_t n)
{
    static const char* d = "0123456789abcdef";
    std::string out;
    for (size_t i = 0; i < n; ++i) {
        out += d[p[i] >> 4];
        out += d[p[i] & 15];
    }
    return out;
}

// The key bytes live in a local vector that is gone after the return, so the constructor must have
// taken what it needs from them by then.
CAesCipher Cipher16()
{
    auto key = FromHex("000102030405060708090a0b0c0d0e0f");
    return CAesCipher(16, key.data());
}

TEST(AesCipher, StandardVectors)
{
    // The rounds follow from the key length: 16, 24 and 32 bytes give 10, 12 and 14. The last case
    // repeats the shortest length with another key and block.
    struct Case {
        const char* key;
        const char* plain;
        const char* cipher;
        int rounds;
    } cases[] = {
        { "000102030405060708090a0b0c0d0e0f", "00112233445566778899aabbccddeeff", "69c4e0d86a7b0430d8cdb78070b4c55a", 10 },
        { "000102030405060708090a0b0c0d0e0f1011121314151617", "00112233445566778899aabbccddeeff",
            "dda97ca4864cdfe06eaf70a0ec0d7191", 12 },
        { "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f", "00112233445566778899aabbccddeeff",
            "8ea2b7ca516745bfeafc49904b496089", 14 },
        { "2b7e151628aed2a6abf7158809cf4f3c", "3243f6a8885a308d313198a2e0370734", "3925841d02dc09fbdc118597196a0b32", 10 },
    };
    for (const auto& c : cases) {
        auto key = FromHex(c.key);
        // The length is in bytes, not bits or hex digits: 32 digits make a 16-byte key.
        CAesCipher aes(key.size(), key.data());
        EXPECT_EQ(aes.GetRounds(), c.rounds);
        auto plain = FromHex(c.plain);
        uint8_t out[16], back[16];
        // ASSERT, because out is uninitialised and must not be compared if the call failed.
        ASSERT_TRUE(aes.EncryptBlock(plain.data(), out));
        EXPECT_EQ(ToHex(out, 16), c.cipher);
        // Decrypts what was just produced with the same object, so one key setup has to serve both
        // directions.
        ASSERT_TRUE(aes.DecryptBlock(out, back));
        EXPECT_EQ(ToHex(back, 16), c.plain);
    }
}

TEST(AesCipher, OtherKeyLengthsAreRefused)
{
    // 64 bytes, so that even the longest length tried below stays inside the buffer.
    std::vector<uint8_t> key(64, 7);
    for (size_t n : { size_t(0), size_t(8), size_t(15), size_t(17), size_t(31), size_t(33), size_t(64) }) {
        CAesCipher aes(n, key.data());
        EXPECT_FALSE(aes.IsValid()) << n;
        // The 1 in out is a marker: a refused call must leave the output as it was.
        uint8_t block[16] = {}, out[16] = { 1 };
        EXPECT_FALSE(aes.EncryptBlock(block, out));
        EXPECT_EQ(out[0], 1);
    }
    EXPECT_FALSE(CAesCipher().IsValid());
    TempDir dir;
    qxvtest::write_bytes(dir / "a", "0123456789abcdef");
    CAesCipher bad(20, key.data());
    // The source exists, so the 0 comes from the 20-byte key, and no empty target may be left
    // behind.
    EXPECT_EQ(AesEncryptFile(dir / "a", dir / "b", bad), 0);
    EXPECT_FALSE(qxvtest::exists(dir / "b"));
}

TEST(AesFiles, LengthsPaddingAndPartialDecrypts)
{
    TempDir dir;
    CAesCipher aes = Cipher16();
    // Sizes round up to whole blocks of 16: 17 bytes become 32. A length that is already whole
    // gets no extra block, as 100000 = 6250 * 16 shows, and an empty file stays empty.
    struct Case {
        size_t length;
        size_t encrypted;
    } cases[] = { { 0, 0 }, { 1, 16 }, { 16, 16 }, { 17, 32 }, { 100000, 100000 } };
    for (const auto& c : cases) {
        std::string plain;
        // A cycle of 26 letters does not line up with blocks of 16, so neighbouring blocks differ
        // and a lost or swapped one shows.
        for (size_t i = 0; i < c.length; ++i)
            plain += char('a' + i % 26);
        qxvtest::write_bytes(dir / "plain", plain);
        EXPECT_EQ(AesEncryptFile(dir / "plain", dir / "enc", aes), 1) << c.length;
        std::string enc = qxvtest::read_bytes(dir / "enc");
        EXPECT_EQ(enc.size(), c.encrypted) << c.length;
        EXPECT_EQ(AesDecryptFile(dir / "enc", dir / "dec", aes), 1) << c.length;
        std::string dec = qxvtest::read_bytes(dir / "dec");
        // ASSERT, because substr(c.length) below throws if the file came back shorter than the
        // plain text.
        ASSERT_EQ(dec.size(), c.encrypted) << c.length;
        EXPECT_EQ(dec.substr(0, c.length), plain);
        // A 1-byte file comes back as 16 bytes, the last 15 of them zero. A caller that needs the
        // exact length has to keep it elsewhere.
        EXPECT_EQ(dec.substr(c.length), std::string(c.encrypted - c.length, '\0')); // the padding stays
    }
    // 20 bytes are not whole blocks: the first block is decrypted, then the call fails.
    qxvtest::write_bytes(dir / "plain", "0123456789abcdef");
    AesEncryptFile(dir / "plain", dir / "enc", aes);
    qxvtest::write_bytes(dir / "enc20", qxvtest::read_bytes(dir / "enc") + "tail");
    EXPECT_EQ(AesDecryptFile(dir / "enc20", dir / "dec20", aes), 0);
    // A result of 0 does not mean there is no target: the blocks done before the failure stay in
    // it.
    EXPECT_EQ(qxvtest::read_bytes(dir / "dec20"), "0123456789abcdef");

    EXPECT_EQ(AesEncryptFile(dir / "missing", dir / "x", aes), 0);
    EXPECT_EQ(AesEncryptFile(dir / "plain", dir / "no/such/folder/x", aes), 0);
}

TEST(AesFiles, ATargetThatIsTheSourceIsRefusedAndKept)
{
    TempDir dir;
    CAesCipher aes = Cipher16();
    qxvtest::write_bytes(dir / "data.txt", "keep me whole, please");
    // A hard link is a second name for the same file, so comparing path texts would not reveal it.
    // Opening such a target for writing would empty the source before it was read.
    std::filesystem::create_hard_link(dir / "data.txt", dir / "alias.txt");
    EXPECT_EQ(AesEncryptFile(dir / "data.txt", dir / "data.txt", aes), 0);
    EXPECT_EQ(AesEncryptFile(dir / "data.txt", dir / "alias.txt", aes), 0);
    EXPECT_EQ(AesDecryptFile(dir / "data.txt", dir / "./data.txt", aes), 0);
    EXPECT_EQ(qxvtest::read_bytes(dir / "data.txt"), "keep me whole, please");
}

TEST(AesFolders, WalkMatchesNamesAndNeverMeetsItsOwnOutput)
{
    TempDir dir;
    CAesCipher aes = Cipher16();
    auto make = [&](const std::string& rel, const std::string& text) { qxvtest::write_bytes(dir / rel, text); };
    make("t/a.txt", "A");
    make("t/b.dat", "B");
    make("t/noext", "N");
    make("t/sub/c.txt", "C");
    make("t/my.dir/d.txt", "D");
    make("outside/e.txt", "E");
    // The link sits inside the walked folder, so a walk that followed it would write next to
    // outside/e.txt.
    std::filesystem::create_directory_symlink(dir / "outside", dir / "t/link");

    // "*.*" takes in the name without a dot as well. Each 1-byte file becomes one block of 16.
    EXPECT_EQ(AesEncryptFolder(dir / "t", "*.*", ".enc", aes), 1);
    for (const char* p : { "t/a.enc", "t/b.enc", "t/noext.enc", "t/sub/c.enc", "t/my.dir/d.enc" })
        EXPECT_EQ(qxvtest::read_bytes(dir / p).size(), 16u) << p;
    // a.enc matches "*.*" too, so a walk that picked up its own output would make this file.
    EXPECT_FALSE(qxvtest::exists(dir / "t/a.enc.enc"));
    EXPECT_FALSE(qxvtest::exists(dir / "t/my.enc"));           // a dot in a folder name is not an extension
    EXPECT_FALSE(qxvtest::exists(dir / "outside/e.enc"));      // links to folders are not followed

    // The suffix equals the extension: each target would be its own source, which is refused.
    EXPECT_EQ(AesEncryptFolder(dir / "t", "*.txt", ".txt", aes), 1);
    EXPECT_EQ(qxvtest::read_bytes(dir / "t/a.txt"), "A");

    // A narrower pattern walks only the folders whose names match it.
    EXPECT_EQ(AesDecryptFolder(dir / "t/", "*.enc", ".plain", aes), 1);
    // Decrypting appends the suffix (a.enc to a.enc.plain), whereas encrypting replaced the
    // extension (a.txt to a.enc).
    EXPECT_EQ(qxvtest::read_bytes(dir / "t/a.enc.plain"), std::string("A") + std::string(15, '\0'));
    EXPECT_FALSE(qxvtest::exists(dir / "t/sub/c.enc.plain"));
    // "sub" matches "*.*" but not "*.enc", which is why c.enc is reached this time.
    EXPECT_EQ(AesDecryptFolder(dir / "t", "*.*", ".plain", aes), 1);
    EXPECT_TRUE(qxvtest::exists(dir / "t/sub/c.enc.plain"));
    EXPECT_EQ(AesEncryptFolder(dir / "nothing", "*.*", ".enc", aes), 1);
}

TEST(AesFolders, WildcardsAsTheSystemMatchedThem)
{
    // Letter case is ignored, "?" needs exactly one character, and the pattern must cover the
    // whole name, so "*.txt" refuses a.txt.bak. A closing ".*" also accepts a name without a dot
    // ("x*.*" takes xyz), but a closing "." alone does not.
    struct Case {
        const char* pattern;
        const char* name;
        bool match;
    } cases[] = {
        { "*.*", "noext", true }, { "*.*", "a.b.c", true }, { "*.txt", "A.TXT", true }, { "*.txt", "a.txt.bak", false },
        { "a?c", "abc", true }, { "a?c", "ac", false }, { "*.", "abc", false }, { "x*.*", "xyz", true },
        { "x*.*", "yxz", false }, { "*", "anything", true }, { "*b*", "abc", true },
    };
    for (const auto& c : cases)
        EXPECT_EQ(AesWildcardMatch(c.pattern, c.name), c.match) << c.pattern << " " << c.name;
}

} // namespace aes_test
