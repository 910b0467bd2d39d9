#pragma once
// AES (FIPS-197) on single 16-byte blocks, and file and folder operations that encrypt each block on
// its own (no chaining, no length field: a short last block is padded with zero bytes, which stay
// in the decrypted file). Nothing in the program uses it; no key is stored anywhere.
#include <cstddef>
#include <cstdint>
#include <string>

class CAesCipher {
public:
    // An unusable cipher: every operation with it fails.
    CAesCipher() = default;
    // Key lengths 16, 24 and 32 give 10, 12 and 14 rounds. Any other length leaves the cipher
    // unusable (IsValid() false); a longer key is never copied.
    CAesCipher(size_t nKeyLength, const uint8_t* pKey);
    ~CAesCipher() = default;

    bool IsValid() const { return m_nNr != 0; }
    int GetRounds() const { return m_nNr; }

    // One block; false (and out untouched) with an unusable cipher.
    bool EncryptBlock(const uint8_t in[16], uint8_t out[16]);
    bool DecryptBlock(const uint8_t in[16], uint8_t out[16]);

private:
    void KeyExpansion();
    void AddRoundKey(int round);

    uint8_t m_state[16] {}; // column by column: byte i is row i % 4, column i / 4
    int m_nNb { 4 };
    int m_nNk { 0 };
    int m_nNr { 0 };
    uint8_t m_key[32] {};
    uint8_t m_schedule[240] {};
};

// Encrypts a file into another: 1 on success, 0 when either cannot be opened, when they are the
// same file, or when the cipher is unusable.
int AesEncryptFile(const std::string& strSource, const std::string& strTarget, CAesCipher& cipher);
// Decrypts a file: 0 also when its length is not a whole number of blocks (the whole blocks have
// then been written already).
int AesDecryptFile(const std::string& strSource, const std::string& strTarget, CAesCipher& cipher);
// Walk a folder: every name matching the pattern (Windows wildcards: '*', '?', case-insensitive;
// "*.*" matches every name) is encrypted, or walked when it is a folder. Encrypted files go to
// the name without its extension plus the suffix; decrypted ones to the full name plus the suffix.
// The folder is listed before anything is written, folder links are not followed, and per-file
// results are ignored: both return 1.
int AesEncryptFolder(const std::string& strFolder, const std::string& strPattern, const std::string& strSuffix,
    CAesCipher& cipher);
int AesDecryptFolder(const std::string& strFolder, const std::string& strPattern, const std::string& strSuffix,
    CAesCipher& cipher);

// The wildcard rule of the folder walk, for tests.
bool AesWildcardMatch(const std::string& strPattern, const std::string& strName);
