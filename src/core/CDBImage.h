#pragma once
// One picture record: a stored picture's raw file bytes (the subject's picture store) or a decoded
// picture (handed out by the store, or a question's own picture, which may be decoded later).
#include "platform/draw/image.h"

#include <cstdint>
#include <string>
#include <vector>

class CDBImage {
public:
    CDBImage() = default;
    virtual ~CDBImage() = default;

    int m_nId { 0 };
    std::string m_strName;           // the key it is kept under (lower case)
    std::vector<uint8_t> m_hData;    // raw bytes of the picture file, for stored records
    bool m_bHasData { false };       // the record holds raw bytes (which may be zero bytes long)
    plat::ImageRef m_hBitmap;        // the decoded picture, shared with whoever shows it
    plat::Size m_size {};            // its size from its header, known before it is decoded
};
