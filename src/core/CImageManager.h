#pragma once
// A picture manager without state; nothing constructs it.
class CImageManager {
public:
    CImageManager() = default;
    virtual ~CImageManager() = default;
};
