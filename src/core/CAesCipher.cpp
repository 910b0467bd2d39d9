/*
 * Carries AES from single blocks up to files and folder trees. The cipher's constructor expands
 * the key into a schedule, which the block methods then mix into the state round by round, using
 * the table and column helpers at the top. Both file functions run through Transform, which feeds
 * one block after another to the cipher it is handed by reference. Both folder functions run
 * through Walk, which picks names with the wildcard rule and calls the file functions. A cipher
 * without a usable key is turned away before any file is opened.
 */
#include "core/CAesCipher.h"
#include "platform/base/no_follow.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <memory>
#include <sys/stat.h>
#include <vector>

namespace {

const uint8_t kSbox[256] = {
    0x63, 0x7c, 0x77, 0x7b, 0xf2, 0x6b, 0x6f, 0xc5, 0x30, 0x01, 0x67, 0x2b, 0xfe, 0xd7, 0xab, 0x76,
    0xca, 0x82, 0xc9, 0x7d, 0xfa, 0x59, 0x47, 0xf0, 0xad, 0xd4, 0xa2, 0xaf, 0x9c, 0xa4, 0x72, 0xc0,
    0xb7, 0xfd, 0x93, 0x26, 0x36, 0x3f, 0xf7, 0xcc, 0x34, 0xa5, 0xe5, 0xf1, 0x71, 0xd8, 0x31, 0x15,
    0x04, 0xc7, 0x23, 0xc3, 0x18, 0x96, 0x05, 0x9a, 0x07, 0x12, 0x80, 0xe2, 0xeb, 0x27, 0xb2, 0x75,
    0x09, 0x83, 0x2c, 0x1a, 0x1b, 0x6e, 0x5a, 0xa0, 0x52, 0x3b, 0xd6, 0xb3, 0x29, 0xe3, 0x2f, 0x84,
    0x53, 0xd1, 0x00, 0xed, 0x20, 0xfc, 0xb1, 0x5b, 0x6a, 0xcb, 0xbe, 0x39, 0x4a, 0x4c, 0x58, 0xcf,
    0xd0, 0xef, 0xaa, 0xfb, 0x43, 0x4d, 0x33, 0x85, 0x45, 0xf9, 0x02, 0x7f, 0x50, 0x3c, 0x9f, 0xa8,
    0x51, 0xa3, 0x40, 0x8f, 0x92, 0x9d, 0x38, 0xf5, 0xbc, 0xb6, 0xda, 0x21, 0x10, 0xff, 0xf3, 0xd2,
    0xcd, 0x0c, 0x13, 0xec, 0x5f, 0x97, 0x44, 0x17, 0xc4, 0xa7, 0x7e, 0x3d, 0x64, 0x5d, 0x19, 0x73,
    0x60, 0x81, 0x4f, 0xdc, 0x22, 0x2a, 0x90, 0x88, 0x46, 0xee, 0xb8, 0x14, 0xde, 0x5e, 0x0b, 0xdb,
    0xe0, 0x32, 0x3a, 0x0a, 0x49, 0x06, 0x24, 0x5c, 0xc2, 0xd3, 0xac, 0x62, 0x91, 0x95, 0xe4, 0x79,
    0xe7, 0xc8, 0x37, 0x6d, 0x8d, 0xd5, 0x4e, 0xa9, 0x6c, 0x56, 0xf4, 0xea, 0x65, 0x7a, 0xae, 0x08,
    0xba, 0x78, 0x25, 0x2e, 0x1c, 0xa6, 0xb4, 0xc6, 0xe8, 0xdd, 0x74, 0x1f, 0x4b, 0xbd, 0x8b, 0x8a,
    0x70, 0x3e, 0xb5, 0x66, 0x48, 0x03, 0xf6, 0x0e, 0x61, 0x35, 0x57, 0xb9, 0x86, 0xc1, 0x1d, 0x9e,
    0xe1, 0xf8, 0x98, 0x11, 0x69, 0xd9, 0x8e, 0x94, 0x9b, 0x1e, 0x87, 0xe9, 0xce, 0x55, 0x28, 0xdf,
    0x8c, 0xa1, 0x89, 0x0d, 0xbf, 0xe6, 0x42, 0x68, 0x41, 0x99, 0x2d, 0x0f, 0xb0, 0x54, 0xbb, 0x16,
};

// kSbox holds each byte value once, so writing i at table[kSbox[i]] fills every slot. For example
// kSbox[0] is 0x63, so table[0x63] becomes 0.
struct InverseSbox {
    uint8_t table[256];
    InverseSbox()
    {
        for (int i = 0; i < 256; ++i)
            table[kSbox[i]] = uint8_t(i);
    }
};
const InverseSbox kInvSbox;

// Indexed by i / Nk in KeyExpansion, where i starts at Nk, so entry 0 is never read. The highest
// index, 10, is reached with a 16-byte key at word 40.
const uint8_t kRcon[11] = { 0x00, 0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80, 0x1b, 0x36 };

// Doubles x in AES's finite field: a bit shifted out of the top is folded back by XOR with 0x1b.
// 0x57 gives 0xae, and 0x80 gives 0x1b.
uint8_t XTime(uint8_t x)
{
    return uint8_t((x << 1) ^ ((x & 0x80) ? 0x1b : 0));
}

// Shift-and-add multiplication with XOR as the addition: a doubles for each bit of b and is added
// where the bit is set. With b = 11 (binary 1011) the result is a ^ 2a ^ 8a.
uint8_t Mul(uint8_t a, uint8_t b)
{
    uint8_t r = 0;
    while (b) {
        if (b & 1)
            r ^= a;
        a = XTime(a);
        b >>= 1;
    }
    return r;
}

// state[r + 4c]: row r, column c.
void SubBytes(uint8_t* s, const uint8_t* box)
{
    for (int i = 0; i < 16; ++i)
        s[i] = box[s[i]];
}

// Row r turns left by r places, or right when inverse; row 0 stays. In row 1, column 0 takes the
// byte of column 1 going forward and of column 3 going back. The row is copied first because its
// bytes are overwritten while still needed.
void ShiftRows(uint8_t* s, bool inverse)
{
    for (int r = 1; r < 4; ++r) {
        uint8_t row[4];
        for (int c = 0; c < 4; ++c)
            row[c] = s[r + 4 * c];
        for (int c = 0; c < 4; ++c)
            s[r + 4 * c] = inverse ? row[(c + 4 - r) % 4] : row[(c + r) % 4];
    }
}

void MixColumns(uint8_t* s, bool inverse)
{
    // Only the matrix's first row is kept; row r is that row turned right by r. Forward, row 1
    // reads m[3], m[0], m[1], m[2], which is 1, 2, 3, 1.
    static const uint8_t kForward[4] = { 2, 3, 1, 1 };
    static const uint8_t kInverse[4] = { 14, 11, 13, 9 };
    const uint8_t* m = inverse ? kInverse : kForward;
    for (int c = 0; c < 4; ++c) {
        uint8_t col[4];
        std::memcpy(col, s + 4 * c, 4);
        for (int r = 0; r < 4; ++r)
            s[r + 4 * c] = Mul(col[0], m[(4 - r) % 4]) ^ Mul(col[1], m[(5 - r) % 4]) ^ Mul(col[2], m[(6 - r) % 4])
                ^ Mul(col[3], m[(7 - r) % 4]);
    }
}

// The result of fclose is dropped here, so Transform flushes the target itself before it reports
// success.
struct FileCloser {
    void operator()(FILE* f) const
    {
        if (f)
            std::fclose(f);
    }
};
using File = std::unique_ptr<FILE, FileCloser>;

// Compares device and inode, so two paths joined by a hard or symbolic link count as one file. A
// target that does not exist yet fails stat and counts as different.
bool SameFile(const std::string& a, const std::string& b)
{
    struct stat sa, sb;
    return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev
        && sa.st_ino == sb.st_ino;
}

// The length is taken once, at the start. Encrypting 40 bytes writes two whole blocks, then the
// last 8 bytes padded to a third, 48 in all; an empty source gives an empty target and 1. A
// failure after the target is opened leaves there what was written so far.
int Transform(const std::string& source, const std::string& target, CAesCipher& cipher, bool encrypt)
{
    if (!cipher.IsValid())
        return 0;
    File in(std::fopen(source.c_str(), "rb"));
    if (!in)
        return 0;
    // Opening the target would empty it before it is read when both name the same file.
    if (SameFile(source, target))
        return 0;
    struct stat st;
    if (::fstat(fileno(in.get()), &st) != 0 || !S_ISREG(st.st_mode))
        return 0;
    uint64_t length = uint64_t(st.st_size);
    File out(plat::open_for_writing(target));
    if (!out)
        return 0;
    uint8_t block[16], result[16];
    for (uint64_t i = 0; i < length / 16; ++i) {
        if (std::fread(block, 1, 16, in.get()) != 16)
            return 0;
        encrypt ? cipher.EncryptBlock(block, result) : cipher.DecryptBlock(block, result);
        if (std::fwrite(result, 1, 16, out.get()) != 16)
            return 0;
    }
    size_t tail = size_t(length % 16);
    // Writes are buffered, so a full disk may show only at this flush.
    if (tail == 0)
        return std::fflush(out.get()) == 0 ? 1 : 0;
    if (!encrypt)
        return 0; // not whole blocks: what was decrypted stays in the target
    // The block still holds the previous block's bytes, which would otherwise end up as the
    // padding.
    std::memset(block, 0, sizeof block);
    if (std::fread(block, 1, tail, in.get()) != tail)
        return 0;
    cipher.EncryptBlock(block, result);
    return std::fwrite(result, 1, 16, out.get()) == 16 && std::fflush(out.get()) == 0 ? 1 : 0;
}

// Compares byte by byte; at a '*' it calls itself for the rest of the pattern against every
// remaining tail of the name. '?' takes exactly one byte, so it fails at the name's end.
bool MatchHere(const char* p, const char* n)
{
    for (; *p; ++p, ++n) {
        if (*p == '*') {
            while (p[1] == '*')
                ++p;
            if (!p[1])
                return true;
            for (const char* rest = n; ; ++rest) {
                if (MatchHere(p + 1, rest))
                    return true;
                if (!*rest)
                    return false;
            }
        }
        if (!*n)
            return false;
        // tolower is undefined for negative values, which bytes above 0x7f can be as plain char.
        if (*p != '?' && std::tolower(static_cast<unsigned char>(*p)) != std::tolower(static_cast<unsigned char>(*n)))
            return false;
    }
    return *n == 0;
}

constexpr int kMaxFolderDepth = 64;

// The pattern applies to folder names too: with "*.txt" a folder "docs" is not entered. A folder
// that cannot be opened counts as empty.
int Walk(const std::string& folder, const std::string& pattern, const std::string& suffix, CAesCipher& cipher,
    bool encrypt, int depth)
{
    if (depth > kMaxFolderDepth)
        return 1;
    std::string prefix = folder;
    if (prefix.empty() || prefix.back() != '/')
        prefix += '/';
    // List first: the files this walk writes must not be met again by it.
    std::vector<std::string> names;
    if (DIR* dir = ::opendir(folder.c_str())) {
        while (dirent* e = ::readdir(dir)) {
            std::string name = e->d_name;
            if (name != "." && name != ".." && AesWildcardMatch(pattern, name))
                names.push_back(name);
        }
        ::closedir(dir);
    }
    // readdir promises no order; sorting makes the order of processing repeatable.
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        std::string path = prefix + name;
        struct stat st;
        if (::lstat(path.c_str(), &st) != 0)
            continue;
        if (S_ISDIR(st.st_mode)) {
            Walk(path, pattern, suffix, cipher, encrypt, depth + 1);
            continue;
        }
        // lstat reports the link itself, so a second stat looks at what it points to. Links to
        // regular files are handled like files.
        if (S_ISLNK(st.st_mode)) {
            struct stat target;
            if (::stat(path.c_str(), &target) != 0 || !S_ISREG(target.st_mode))
                continue; // links to folders are not followed
        } else if (!S_ISREG(st.st_mode)) {
            continue;
        }
        if (encrypt) {
            // The extension is the file name's own: a dot in a folder name is not one.
            size_t dot = name.rfind('.');
            // With the suffix ".enc", "report.v1.txt" goes to "report.v1.enc".
            AesEncryptFile(path, prefix + (dot == std::string::npos ? name : name.substr(0, dot)) + suffix, cipher);
        } else {
            AesDecryptFile(path, path + suffix, cipher);
        }
    }
    return 1;
}

} // namespace

CAesCipher::CAesCipher(size_t nKeyLength, const uint8_t* pKey)
{
    int nk = nKeyLength == 16 ? 4 : nKeyLength == 24 ? 6 : nKeyLength == 32 ? 8 : 0;
    if (nk == 0 || !pKey)
        return;
    // Set only after both checks pass, since IsValid() tests m_nNr. The accepted lengths also keep
    // the copy within m_key's 32 bytes.
    m_nNk = nk;
    m_nNr = nk + 6;
    std::memcpy(m_key, pKey, nKeyLength);
    KeyExpansion();
}

// Each new word is the word Nk places back XORed with the previous word, which is altered first at
// certain positions. The longest key needs 4 * 15 = 60 words, exactly the 240 bytes of m_schedule.
void CAesCipher::KeyExpansion()
{
    std::memcpy(m_schedule, m_key, size_t(4 * m_nNk));
    int words = m_nNb * (m_nNr + 1);
    for (int i = m_nNk; i < words; ++i) {
        uint8_t temp[4];
        std::memcpy(temp, m_schedule + 4 * (i - 1), 4);
        if (i % m_nNk == 0) {
            // temp[0] is overwritten first but is needed last, as the word turns by one byte.
            uint8_t t = temp[0];
            temp[0] = uint8_t(kSbox[temp[1]] ^ kRcon[i / m_nNk]);
            temp[1] = kSbox[temp[2]];
            temp[2] = kSbox[temp[3]];
            temp[3] = kSbox[t];
        } else if (m_nNk > 6 && i % m_nNk == 4) {
            // Reached only with 32-byte keys, halfway through each group of eight words: 12, 20,
            // 28 and so on.
            for (uint8_t& b : temp)
                b = kSbox[b];
        }
        for (int k = 0; k < 4; ++k)
            m_schedule[4 * i + k] = m_schedule[4 * (i - m_nNk) + k] ^ temp[k];
    }
}

// XOR undoes itself, so both directions use this step unchanged.
void CAesCipher::AddRoundKey(int round)
{
    for (int i = 0; i < 16; ++i)
        m_state[i] ^= m_schedule[16 * round + i];
}

// Works in m_state, so one object can serve only one call at a time. The input is copied before
// out is written, so both may be the same buffer.
bool CAesCipher::EncryptBlock(const uint8_t in[16], uint8_t out[16])
{
    if (!IsValid())
        return false;
    std::memcpy(m_state, in, 16);
    AddRoundKey(0);
    for (int round = 1; round < m_nNr; ++round) {
        SubBytes(m_state, kSbox);
        ShiftRows(m_state, false);
        MixColumns(m_state, false);
        AddRoundKey(round);
    }
    // The last round has no MixColumns, as AES defines it.
    SubBytes(m_state, kSbox);
    ShiftRows(m_state, false);
    AddRoundKey(m_nNr);
    std::memcpy(out, m_state, 16);
    return true;
}

// Undoes the encryption from the last round key to the first. The round key must come off before
// MixColumns is inverted, because the schedule is the one made for encryption.
bool CAesCipher::DecryptBlock(const uint8_t in[16], uint8_t out[16])
{
    if (!IsValid())
        return false;
    std::memcpy(m_state, in, 16);
    AddRoundKey(m_nNr);
    for (int round = m_nNr - 1; round > 0; --round) {
        ShiftRows(m_state, true);
        SubBytes(m_state, kInvSbox.table);
        AddRoundKey(round);
        MixColumns(m_state, true);
    }
    ShiftRows(m_state, true);
    SubBytes(m_state, kInvSbox.table);
    AddRoundKey(0);
    std::memcpy(out, m_state, 16);
    return true;
}

int AesEncryptFile(const std::string& strSource, const std::string& strTarget, CAesCipher& cipher)
{
    return Transform(strSource, strTarget, cipher, true);
}

// A result of 1 means that all blocks were read and written, not that the key was the right one.
int AesDecryptFile(const std::string& strSource, const std::string& strTarget, CAesCipher& cipher)
{
    return Transform(strSource, strTarget, cipher, false);
}

// "read*.*" against "readme" fails at first for want of a dot, then matches as "read*".
bool AesWildcardMatch(const std::string& strPattern, const std::string& strName)
{
    if (strPattern == "*.*" || strPattern == "*")
        return true;
    if (MatchHere(strPattern.c_str(), strName.c_str()))
        return true;
    // A trailing ".*" also matches a name without an extension, as the system's search did.
    if (strPattern.size() >= 2 && strPattern.compare(strPattern.size() - 2, 2, ".*") == 0
        && strName.find('.') == std::string::npos)
        return MatchHere(strPattern.substr(0, strPattern.size() - 2).c_str(), strName.c_str());
    return false;
}

int AesEncryptFolder(const std::string& strFolder, const std::string& strPattern, const std::string& strSuffix,
    CAesCipher& cipher)
{
    return Walk(strFolder, strPattern, strSuffix, cipher, true, 0);
}

// Names do not return to what they were: "a.txt" encrypted to "a.enc" and decrypted with the
// suffix ".txt" becomes "a.enc.txt".
int AesDecryptFolder(const std::string& strFolder, const std::string& strPattern, const std::string& strSuffix,
    CAesCipher& cipher)
{
    return Walk(strFolder, strPattern, strSuffix, cipher, false, 0);
}
