#pragma once
// The frame script ".course.dat": one profile section "Course" that describes every frame of a
// question (background and second picture, focus outlines, hint box and hint lines). This class
// reads the file's text with the profile rules; the question turns what it reads into frame data.
//
// Keys, for frame n (1..30) and hint line m:
//   backG_n        background picture name; reading stops at the first frame without a usable one
//   BGPos_n        "x,y" (stored, never used for drawing)
//   ViceG_n        second picture name; VGPos_n "x,y" is read only when there is one
//   focus_n        focus outline items "<(r,g,b),k,v1,...,vk>..."
//   TISHI_n        hint box "x,y,w,h"
//   TISHI_n_TRANS  stored, never read
//   TISHI_n_LC     number of hint lines
//   TISHI_n_LINE_m "(r,g,b),text", the text being HTML
#include "platform/base/color.h"
#include "platform/base/geometry.h"
#include "platform/base/profile.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct CCourseLine {
    plat::ColorRef m_crColor { 0 };
    std::string m_strText; // UTF-8
};

struct CCourseFrame {
    int m_nFrame { 0 };
    std::string m_strBkPicture;
    std::string m_strOverlayPicture;
    plat::Point m_ptBk {};
    plat::Point m_ptOverlay {};
    std::string m_strFocus;
    int m_nX { 0 };
    int m_nY { 0 };
    int m_nWidth { 0 };
    int m_nHeight { 0 };
    int m_nTrans { 0 };
    std::vector<CCourseLine> m_arrLines;
};

// One focus outline item: a rectangle (kind 0) or a polyline (kind 1).
struct CFocusItem {
    int m_nKind { 0 };
    plat::ColorRef m_crColor { 0 };
    plat::Rect m_rect {};
    std::vector<plat::Point> m_arrPoints;
};

class CCourseScript {
public:
    static constexpr int kMaxFrames = 30;
    // Values were read through a 1023-character buffer.
    static constexpr size_t kValueBuffer = 1023;
    // A line count beyond this is not a script anyone wrote; it would only make empty lines.
    static constexpr int kMaxHintLines = 1000;
    // Bigger files are refused as a whole (they read as empty).
    static constexpr size_t kMaxFileBytes = 4u << 20;

    // Parses the file's bytes (GBK). A UTF-8 byte-order mark in front is dropped.
    explicit CCourseScript(std::string_view gbkText);
    // Reads the file; a missing, unreadable or oversized file reads as empty.
    static CCourseScript Load(const std::string& path);

    // A text value of the section, cut as the 1023-character buffer cut it; def when missing.
    std::string GetString(std::string_view key, std::string_view def = {}) const;
    // An integer value: the decimal prefix, else def.
    int GetInt(std::string_view key, int def = 0) const;

    // Reads frames 1, 2, ... up to 30. HasPicture tells whether a background name can be shown;
    // reading stops at the first frame whose background it refuses, and that frame's number and
    // name are given back in pStopped (when not null).
    std::vector<CCourseFrame> ReadFrames(const std::function<bool(const std::string&)>& HasPicture,
        CCourseFrame* pStopped = nullptr) const;

private:
    plat::Profile m_profile;
};

// "x,y" into a point; fields that cannot be read stay 0, "7" gives (7, 0).
plat::Point ParseScriptPoint(std::string_view value);
// The colour "(r,g,b)" at the very start of a value (the low 8 bits of each count); 0 without one.
plat::ColorRef ParseScriptColor(std::string_view value);
// The text of a hint line: what follows the first comma after the first ')'. Without a ')' the whole
// value is the text (such lines carry no colour); with a ')' but no comma after it, the text is empty.
std::string ParseHintText(std::string_view value);
// The focus items of a frame, in text order. Text outside items is ignored. An item without its
// colour, without its closing '>', or with a count below 1 is skipped; an item with fewer values
// than its count takes the values present (a rectangle needs all four).
std::vector<CFocusItem> ParseFocusItems(std::string_view text);
