#pragma once
// What a frame window's video player keeps (CFrame::PlayFrameVideo): the copied bytes, the stream
// and source over them, the player and its picture window, and every child window a start made.
#include "engine/CAsyncReader.h"
#include "engine/CMemStream.h"

#include "media/player.h"
#include "media/video_window.h"

#include <cstdint>
#include <memory>
#include <vector>

struct CFrameVideo {
    // The control id of the child window that holds the video.
    static constexpr int kVideoWndId = 59657;

    ~CFrameVideo();
    // Stops the player and lets go of it, its window, the source, the stream and the bytes, in
    // that order, so nothing is read after it is gone.
    void ReleaseMedia();

    // How the pipeline is opened; tools and tests run it unsynced and without sound.
    static media::OpenOptions& Options();

    std::vector<std::unique_ptr<plat::Window>> m_arrVideoWnds; // every start's child window
    std::vector<uint8_t> m_arrBytes;
    std::unique_ptr<CMemStream> m_pStream;
    std::unique_ptr<CMemReader> m_pReader;
    std::shared_ptr<CReaderSource> m_pSource;
    std::unique_ptr<media::Player> m_pPlayer;
    std::unique_ptr<media::VideoWindow> m_pWindow;
};
