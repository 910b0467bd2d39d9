#pragma once
// What the menu windows share: their pictures and the style of their picture buttons.
#include "core/CKM.h"
#include "core/Globals.h"
#include "platform/base/winapi.h"
#include "platform/draw/image.h"

#include <cstdint>
#include <string_view>

// A picture of the shared store (kept by the first subject); null before the subjects are read.
inline plat::ImageRef SubjectPicture(std::string_view name)
{
    CKM* subject = g_pCurrentSubject;
    return subject ? subject->GetImage(name) : nullptr;
}

// A menu's title, item and start buttons.
constexpr uint32_t kMenuButtonStyle = plat::WS_CHILD | plat::WS_VISIBLE | plat::WS_CLIPSIBLINGS;
