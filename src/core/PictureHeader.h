#pragma once
// What a stored picture's header declares, read without decoding any pixel: its size, and whether
// the bytes that follow could hold that many pixels at all. The picture store and the question
// packs refuse a picture on this before a surface is taken for it.
#include "platform/draw/image.h"

#include <cstdint>
#include <span>
#include <string>

struct PictureHeader {
    enum class Format { none, jpeg, png, bmp };

    Format format { Format::none };
    plat::Size size {};
    std::string error; // why the bytes are refused: no picture we read, or data too short for its size
    explicit operator bool() const { return error.empty(); }

    static PictureHeader Read(std::span<const uint8_t> bytes);
};
