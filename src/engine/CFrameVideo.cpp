// The in-frame video player: the bytes of a video are read from the video table, copied into
// memory, served by the in-memory source and played in a child window over the frame.
#include "engine/CFrameVideo.h"

#include "engine/CFrame.h"

#include "core/DurableWrite.h"
#include "core/Globals.h"
#include "db/connection.h"
#include "db/recordset.h"
#include "platform/base/winapi.h"
#include "platform/controls/msgbox.h"
#include "platform/runtime/runtime.h"

#include <cstdio>
#include <new>
#include <optional>

CFrameVideo::~CFrameVideo()
{
    ReleaseMedia();
    for (auto& wnd : m_arrVideoWnds)
        wnd->destroy_window();
}

void CFrameVideo::ReleaseMedia()
{
    if (m_pWindow)
        m_pWindow->attach(nullptr);
    m_pPlayer.reset(); // closes the pipeline: no read after this
    m_pWindow.reset();
    m_pSource.reset();
    m_pReader.reset();
    m_pStream.reset();
    m_arrBytes = {};
}

media::OpenOptions& CFrameVideo::Options()
{
    static media::OpenOptions options;
    return options;
}

namespace {

// The bytes of the video named strFileName: those of the last matching row whose f_video holds
// binary data of positive length. Empty when nothing was read; nullopt when the player must stop
// (a message has been shown, or the bytes could not be allocated).
std::optional<std::vector<uint8_t>> ReadVideoBytes(const std::string& strFileName)
{
    db::Connection connection;
    std::string error;
    if (!connection.open(g_strAppDir + "/dat/tmdb/0000.dat", &error)) {
        DurableWrite::ShowDbError(db::Error(error));
        return std::nullopt;
    }

    // The name is a bound value: a quote in it is just a character of the name. typeof tells a
    // binary value from text stored in the same column.
    std::unique_ptr<db::Recordset> rs;
    try {
        rs = std::make_unique<db::Recordset>(connection,
            "SELECT *, typeof(f_video) AS qxv_video_type FROM tb_videodata WHERE f_filename = ?",
            db::Params { strFileName });
    } catch (const std::exception& e) {
        DurableWrite::ShowDbError(e);
    }

    std::vector<uint8_t> bytes;
    try {
        if (!rs)
            throw db::Error("the recordset is not open");
        if (rs->empty()) {
            plat::message_box(plat::kNoWindow, "数据为空");
            return std::nullopt;
        }
        for (; !rs->eof(); rs->move_next()) {
            size_t size = rs->actual_size("f_video");
            if (size == 0 || rs->get_text("qxv_video_type").value_or("") != "blob")
                continue;
            try {
                bytes = rs->get_chunk("f_video", size);
            } catch (const std::bad_alloc&) {
                std::fputs("Could not allocate bytes\n", stdout);
                return std::nullopt;
            }
        }
    } catch (const std::exception& e) {
        DurableWrite::ShowDbError(e);
    }
    rs.reset();
    connection.close();
    return bytes;
}

} // namespace

void CFrame::PlayFrameVideo(const std::string& strFileName, int x, int y, int cx, int cy)
{
    if (!m_pVideo)
        m_pVideo = std::make_shared<CFrameVideo>();
    CFrameVideo& video = *m_pVideo;

    // The child window over the rectangle; an earlier start's stays where it is.
    auto wnd = std::make_unique<plat::Window>();
    plat::CreateParams p(plat::WindowKind::child());
    p.handler = wnd.get();
    p.parent = hwnd();
    p.style = plat::WS_CHILD | plat::WS_VISIBLE | plat::WS_CLIPCHILDREN;
    p.rect = { x, y, x + cx, y + cy };
    p.id = CFrameVideo::kVideoWndId;
    if (plat::create_window(p) == plat::kNoWindow)
        return;
    m_pVideoWnd = wnd.get();
    video.m_arrVideoWnds.push_back(std::move(wnd));
    if (strFileName.empty())
        return;

    std::optional<std::vector<uint8_t>> bytes = ReadVideoBytes(strFileName);
    if (!bytes)
        return;

    // A new source replaces the last start's. That start's player still reads the old source, so
    // it is stopped and released before the source and the stream go.
    video.ReleaseMedia();
    m_pFilterGraph = nullptr;
    m_pVideoWindow = nullptr;
    m_pMemReader = nullptr;
    m_pMemStream = nullptr;
    video.m_arrBytes = std::move(*bytes);

    video.m_pStream = std::make_unique<CMemStream>(video.m_arrBytes.data(), int64_t(video.m_arrBytes.size()),
        CMemStream::kNoLimit);
    m_pMemStream = video.m_pStream.get();

    CMediaType mt { MEDIATYPE_Stream, MEDIASUBTYPE_Avi };
    HRESULT hr = S_OK;
    video.m_pReader = std::make_unique<CMemReader>(video.m_pStream.get(), &mt, &hr);
    if (FAILED(hr)) {
        video.m_pReader.reset();
        return;
    }
    m_pMemReader = video.m_pReader.get();

    // Render the source's output pin: the player connects to it and prerolls what it reads.
    video.m_pPlayer = std::make_unique<media::Player>();
    m_pFilterGraph = video.m_pPlayer.get();
    auto source = std::make_shared<CReaderSource>(video.m_pReader->GetPin(0));
    if (FAILED(source->Connect()))
        return;
    video.m_pSource = source;
    if (!video.m_pPlayer->open_source(source, nullptr, CFrameVideo::Options()))
        return;

    // The picture window fills the child window.
    video.m_pWindow = std::make_unique<media::VideoWindow>();
    m_pVideoWindow = video.m_pWindow.get();
    if (!video.m_pWindow->create(m_pVideoWnd->hwnd(), { 0, 0, cx, cy },
            plat::WS_CHILD | plat::WS_CLIPSIBLINGS | plat::WS_CLIPCHILDREN, 0))
        return;
    plat::Hwnd hVideo = video.m_pWindow->hwnd();
    plat::show_window(hVideo, plat::SW_HIDE);
    plat::show_window(hVideo, plat::SW_SHOW);
    plat::set_window_pos(hVideo, plat::HWND_TOP, 0, 0, 0, 0, plat::SWP_NOMOVE | plat::SWP_NOSIZE);
    if (!plat::move_window(hVideo, 0, 0, cx, cy, true))
        return;
    video.m_pWindow->attach(video.m_pPlayer.get());

    if (!video.m_pPlayer->play())
        return;
    plat::show_window(m_pVideoWnd->hwnd(), plat::SW_SHOW);
    plat::update_window(hwnd());
    plat::invalidate_rect(hwnd(), nullptr, true);
}
