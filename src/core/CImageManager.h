#pragma once
// A picture manager without state. It stays among the program's record classes, as its description
// lists it, though nothing constructs it and no file includes it.
class CImageManager {
public:
    CImageManager() = default;
    virtual ~CImageManager() = default;
};
