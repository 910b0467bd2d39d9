/*
 * Plays the sections of a play list one at a time through a single media graph and keeps each
 * one's position, status and time watched. PlaySection closes the interval of the section before,
 * makes the new one current and opens its file; then a timer follows the position, and graph
 * notifications report the end or an error. An interval lives in the current video's m_tPlayStart
 * and m_tPlayEnd, and pause, stop, failure or a change of section writes it as one row. Graph
 * times are nanoseconds, while m_llDuration and the displayed position count units of 100 ns.
 */
#include "activities/CVideoPlayDlg.h"

#include "activities/ActivityPanes.h"
#include "activities/CExerPlayDlg.h"
#include "activities/CVideoDlg.h"
#include "core/COleDateTime.h"
#include "core/CStudioApp.h"
#include "core/CVideo.h"
#include "core/DurableWrite.h"
#include "core/Globals.h"
#include "engine/CButtonST.h"
#include "engine/CStaticTrans.h"
#include "platform/base/clock.h"
#include "platform/base/control_codes.h"
#include "platform/base/profile.h"
#include "platform/base/winapi.h"
#include "platform/controls/msgbox.h"
#include "platform/draw/dc.h"
#include "platform/draw/font.h"
#include "platform/runtime/runtime.h"
#include "shell/CStudioDlg.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <mutex>

namespace {

constexpr const char* kPlayFailed = "播放失败，请与技术支持人员联系";
constexpr plat::ColorRef kPanelColor = plat::rgb(16, 84, 157);
// How far before its length a clip may end and still count as played to its end: half a second,
// or a twentieth of a long clip (a length estimated from the sound's bit rate may be a little
// off).
constexpr media::Time kShortEnd = media::kSecond / 2;
// The larger of the two limits applies, so the twentieth takes over once a clip is longer than 10
// seconds: 8 seconds allow half a second, 600 seconds allow 30.
constexpr int kShortEndShare = 20;

// Called from the constructor's base initializer, so the template is known before the dialog is
// made from its id. The style lacks WS_VISIBLE, so the pane is created hidden. The slider class is
// registered here too, because the dialog cannot create its two sliders without it.
void RegisterVideoPlayTemplate()
{
    static std::once_flag once;
    std::call_once(once, [] {
        plat::DialogTemplate t(plat::WindowKind::child());
        t.style = plat::WS_CHILD | plat::WS_CLIPCHILDREN | plat::DS_CONTROL;
        t.cx = 675;
        t.cy = 417;
        t.font_face = "宋体";
        t.font_points = 9;
        const uint32_t child = plat::WS_CHILD | plat::WS_VISIBLE;
        auto item = [&](const char* cls, const char* text, int id, int x, int y, int cx, int cy, uint32_t style) {
            t.items.push_back({ cls, text, id, x, y, cx, cy, child | style, 0 });
        };
        item(plat::TrackBar::kClassName, "", CVideoPlayDlg::IDC_SLIDER_POSITION, 551, 263, 102, 16, plat::WS_TABSTOP);
        item(plat::TrackBar::kClassName, "", CVideoPlayDlg::IDC_SLIDER_VOLUME, 593, 371, 65, 15, plat::WS_TABSTOP);
        item("Static", "正在播放", CVideoPlayDlg::IDC_TIME, 551, 286, 103, 10, plat::SS_LEFT);
        item("Static", "内容", CVideoPlayDlg::IDC_CONTENT, 540, 36, 121, 114, plat::SS_LEFT);
        item("Button", "", CVideoPlayDlg::IDC_AUTONEXT, 558, 239, 10, 10, plat::BS_AUTOCHECKBOX | plat::WS_TABSTOP);
        item("Edit", "", CVideoPlayDlg::IDC_CURSECTION, 573, 9, 15, 14, plat::ES_AUTOHSCROLL | plat::WS_TABSTOP);
        item("Edit", "", CVideoPlayDlg::IDC_SECTIONCOUNT, 617, 9, 15, 14, plat::ES_AUTOHSCROLL | plat::WS_TABSTOP);
        item("Edit", "", CVideoPlayDlg::IDC_JUMPSECTION, 633, 207, 18, 14, plat::ES_AUTOHSCROLL | plat::WS_TABSTOP);
        plat::register_dialog_template(CVideoPlayDlg::IDD, t);
        plat::TrackBar::register_class();
    });
}

// The button callbacks get no object passed in, so they find the player through the main window.
// The result is null while there is no main window or it has no player.
CVideoPlayDlg* ThePlayer()
{
    CStudioDlg* main = AfxGetMainWnd();
    return main ? main->m_pVideoPlayDlg : nullptr;
}

std::string FormatTime(int64_t t)
{
    return CExerPlayDlg::FormatTime(t);
}

// A catalogue file name may name a file of dat/video only: no folder part, no way out of it.
bool IsPlainFileName(const std::string& name)
{
    if (name.empty() || name == "." || name == "..")
        return false;
    // The explicit length of 3 keeps the NUL in the set; a string made from the bare literal would
    // end before it. "1.2.avi" passes, "a/b.avi" is refused.
    return name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

} // namespace

// --- Player ----------------------------------------------------------------------------------------

const std::array<int, 101> CVideoPlayDlg::kVolumeTable { -10000, -6418, -6147, -6000, -5892, -4826, -4647, -4540,
    -4477, -4162, -3876, -3614, -3500, -3492, -3374, -3261, -3100, -3153, -3048, -2947, -2849, -2755, -2700, -2663,
    -2575, -2520, -2489, -2406, -2325, -2280, -2246, -2170, -2095, -2050, -2023, -1952, -1900, -1884, -1834, -1820,
    -1800, -1780, -1757, -1695, -1636, -1579, -1521, -1500, -1464, -1436, -1420, -1408, -1353, -1299, -1246, -1195,
    -1144, -1096, -1060, -1049, -1020, -1003, -957, -912, -868, -800, -774, -784, -760, -744, -705, -667, -630, -610,
    -594, -570, -558, -525, -493, -462, -432, -403, -375, -348, -322, -297, -285, -273, -250, -228, -207, -187, -176,
    -168, -150, -102, -75, -19, -10, 0, 0 };

CVideoPlayDlg::CVideoPlayDlg([[maybe_unused]] plat::Window* pParent)
    : plat::Dialog((RegisterVideoPlayTemplate(), IDD))
{
}

// The picture lets go of the graph and the notifications are switched off before the graph closes,
// so neither refers to a closed graph or a dying window. The window is destroyed here, while the
// members its messages use still exist.
CVideoPlayDlg::~CVideoPlayDlg()
{
    if (m_pPlayer)
        m_pPlayer->attach(nullptr);
    m_graph.set_notify_window(plat::kNoWindow, 0);
    m_graph.close();
    destroy_window();
}

// The two captions are bound to their ids before the window is created, so that the controls made
// from the template are attached to these objects. The unique_ptrs own them; m_pStTime and
// m_pStContent only point at them.
bool CVideoPlayDlg::Create(plat::Window* pParent)
{
    m_stTime = std::make_unique<CStaticTrans>();
    m_stContent = std::make_unique<CStaticTrans>();
    m_pStTime = m_stTime.get();
    m_pStContent = m_stContent.get();
    bind_control(IDC_TIME, *m_stTime);
    bind_control(IDC_CONTENT, *m_stContent);
    return create(pParent ? pParent->hwnd() : plat::kNoWindow);
}

// Finds the slider position for a volume in hundredths of a decibel: the first table entry that is
// not below it. For -602 that is entry 74 (-594), and 0 gives 99, the first of the two zeros at
// the end of the table.
int CVideoPlayDlg::VolumeIndex(int nVolume)
{
    for (size_t i = 0; i < kVolumeTable.size(); ++i)
        if (kVolumeTable[i] >= nVolume)
            return int(i);
    return int(kVolumeTable.size()) - 1;
}

// Turns hundredths of a decibel into an amplitude factor: -2000 gives 0.1 and 0 gives 1.0. The
// bottom value -10000 is made true silence instead of the 0.00001 the formula would yield, and
// positive values are held at 1.0.
double CVideoPlayDlg::VolumeToLinear(int nVolume)
{
    if (nVolume <= -10000)
        return 0.0;
    return std::pow(10.0, (nVolume > 0 ? 0 : nVolume) / 2000.0);
}

// The inverse of VolumeToLinear: 0.5 gives -602. The early return keeps zero and negative factors
// away from log10, and a factor above 1.0 is held at 0.
int CVideoPlayDlg::LinearToVolume(double linear)
{
    if (linear <= 0.00001)
        return -10000;
    int v = int(std::lround(2000.0 * std::log10(linear)));
    return v > 0 ? 0 : (v < -10000 ? -10000 : v);
}

// m_arrButtons owns the buttons, and the named members only point at them. They all share the id
// 1001, so a click is told apart by its callback and not by its id, and other code has to use the
// members instead of looking a button up by id.
void CVideoPlayDlg::CreateButtons()
{
    struct Spec {
        CButtonST** member;
        int x, y;
        const char* stem;
        CButtonST::Callback click;
    };
    const Spec specs[] = {
        { &m_pBtnPrev, 825, 265, "btn_prevsec", &CVideoPlayDlg::OnPrevSection },
        { &m_pBtnNext, 915, 265, "btn_nextsec", &CVideoPlayDlg::OnNextSection },
        { &m_pBtnTurn, 825, 305, "btn_turn", &CVideoPlayDlg::OnTurnSection },
        { &m_pBtnPlay, 825, 470, "btn_play", &CVideoPlayDlg::OnPlayButton },
        { &m_pBtnPause, 915, 470, "btn_pause", &CVideoPlayDlg::OnPauseButton },
        { &m_pBtnStop, 825, 510, "btn_stop", &CVideoPlayDlg::OnStopButton },
        { &m_pBtnReturn, 915, 510, "btn_return", &CVideoPlayDlg::OnReturn },
    };
    for (const Spec& s : specs) {
        auto btn = std::make_unique<CButtonST>(0);
        // The rectangle is empty on purpose: only its corner counts, and FitToBitmap gives the
        // button its size once the pictures are set.
        btn->Create("", plat::WS_CHILD | plat::WS_VISIBLE | plat::WS_CLIPSIBLINGS | plat::WS_TABSTOP,
            plat::Rect { s.x, s.y, s.x, s.y }, this, 1001);
        std::string stem = std::string("img/") + s.stem;
        btn->SetStateBitmaps(Globals::LoadPictureFile(Globals::PageFilePath(stem + "_in.jpg")), 0,
            Globals::LoadPictureFile(Globals::PageFilePath(stem + "_out.jpg")), 0);
        btn->FitToBitmap();
        btn->SetTipText("");
        btn->m_pfnOnClick = s.click;
        *s.member = btn.get();
        m_arrButtons.push_back(std::move(btn));
    }
}

bool CVideoPlayDlg::on_init_dialog()
{
    m_pPlayer = std::make_unique<media::VideoWindow>();
    m_pPlayer->create(hwnd(), { 0, 0, 800, 600 }, plat::WS_CHILD | plat::WS_VISIBLE | plat::WS_CLIPCHILDREN, kPlayerID);

    // A control of another class, or a missing one, gives null here, which is why each later use
    // of the sliders tests the pointer first.
    m_pSliderPosition = dynamic_cast<plat::TrackBar*>(control(IDC_SLIDER_POSITION));
    m_pSliderVolume = dynamic_cast<plat::TrackBar*>(control(IDC_SLIDER_VOLUME));
    if (m_pSliderPosition) {
        m_pSliderPosition->set_range(0, 100, true);
        m_pSliderPosition->set_tic_freq(10);
    }
    if (m_pSliderVolume)
        m_pSliderVolume->set_range(0, 100);

    CreateButtons();
    SetTabOrder();

    plat::FontRef content = plat::Font::create("黑体", 16, 300);
    plat::FontRef time = plat::Font::create("宋体", 12, 300);
    for (auto [caption, font] : { std::pair { m_pStContent, content }, std::pair { m_pStTime, time } }) {
        if (!caption || !caption->hwnd())
            continue;
        plat::set_font(caption->hwnd(), font, false);
        caption->SetBkColor(kPanelColor);
        caption->SetTextColor(plat::rgb(255, 255, 255));
    }
    UpdateData(false);

    // The place of each child is noted in client coordinates after the buttons exist and before
    // the first LayOut. LayOut starts from these original places each time, so repeated resizing
    // does not add up. The picture is left out because LayOut computes its place itself.
    for (plat::Hwnd child : plat::get_children(hwnd())) {
        if (m_pPlayer && child == m_pPlayer->hwnd())
            continue;
        plat::Point origin = plat::client_to_screen(hwnd(), {});
        m_arrPlaces.emplace_back(child, plat::get_window_rect(child).offset(-origin.x, -origin.y));
    }
    LayOut();
    return true;
}

void CVideoPlayDlg::SetTabOrder()
{
    // The panel read from the top: the section numbers, the section buttons with the box of the
    // section to go to before its button, the auto-next box and the position slider, the play
    // buttons, the volume. The picture comes first: the keys start there when a section starts,
    // and Tab goes on from it to the panel.
    plat::Hwnd self = hwnd();
    auto item = [&](int id) { return plat::get_dlg_item(self, id); };
    auto button = [](CButtonST* b) { return b ? b->hwnd() : plat::kNoWindow; };
    const plat::Hwnd order[] = { m_pPlayer ? m_pPlayer->hwnd() : plat::kNoWindow, item(IDC_CURSECTION),
        item(IDC_SECTIONCOUNT), button(m_pBtnPrev), button(m_pBtnNext), item(IDC_JUMPSECTION), button(m_pBtnTurn),
        item(IDC_AUTONEXT), item(IDC_SLIDER_POSITION), button(m_pBtnPlay), button(m_pBtnPause), button(m_pBtnStop),
        button(m_pBtnReturn), item(IDC_SLIDER_VOLUME) };
    constexpr uint32_t kKeep = plat::SWP_NOMOVE | plat::SWP_NOSIZE | plat::SWP_NOACTIVATE;
    // Each window is put directly behind the one before it in the Z order, which Tab follows. A
    // missing window is skipped without moving "after", so the chain closes over the gap.
    uintptr_t after = plat::HWND_TOP;
    for (plat::Hwnd h : order) {
        if (!h)
            continue;
        plat::set_window_pos(h, after, 0, 0, 0, 0, kKeep);
        after = h;
    }
}

void CVideoPlayDlg::FocusPicture()
{
    if (m_pPlayer && m_pPlayer->hwnd() && plat::is_window_visible(m_pPlayer->hwnd()))
        plat::set_focus(m_pPlayer->hwnd());
}

// The number of pixels by which the client area falls short of the full panel height, held between
// 0 and kMaxCut. A client area 40 pixels too low gives 40 if kMaxCut allows it. LayOut and
// OnEraseBkgnd both use this value, so controls and background move together.
int CVideoPlayDlg::PanelCut() const
{
    int h = plat::get_client_rect(hwnd()).height();
    return std::clamp(kFullHeight - h, 0, kMaxCut);
}

void CVideoPlayDlg::LayOut()
{
    int h = std::min(plat::get_client_rect(hwnd()).height(), kFullHeight);
    if (h <= 0)
        return;
    if (m_pPlayer && m_pPlayer->hwnd()) {
        // The picture keeps its 4:3 shape and is centred in a column 800 wide: a height of 480
        // gives a width of 640 and a left edge of 80.
        int ph = std::min(600, h);
        int pw = 800 * ph / 600;
        plat::move_window(m_pPlayer->hwnd(), (800 - pw) / 2, 0, pw, ph, true);
    }
    // What lies below the band moves up by the band's height; what reaches into it ends at the
    // band's top.
    int cut = PanelCut();
    for (const auto& [child, r] : m_arrPlaces) {
        if (!plat::is_window(child))
            continue;
        plat::Rect to = r;
        // The first case is a child wholly below the band, which moves up at full size. In the
        // second the max with r.top keeps the height from going negative for a child that starts
        // inside the removed band.
        if (r.top >= kCutBottom)
            to = r.offset(0, -cut);
        else if (r.bottom > kCutBottom - cut)
            to.bottom = std::max(r.top, std::min(r.bottom, kCutBottom - cut));
        plat::move_window(child, to.left, to.top, to.width(), to.height(), true);
    }
    plat::invalidate_rect(hwnd(), nullptr, true);
}

// Carries the three number boxes and the auto-next box between window and members: true reads the
// window, false writes it. Numbers are read with a fallback of 0, so callers check the range of a
// section before using it. Without a window nothing happens.
void CVideoPlayDlg::UpdateData(bool bSaveAndValidate)
{
    plat::Hwnd self = hwnd();
    if (!self)
        return;
    struct Box {
        int id;
        int* value;
    };
    const Box boxes[] = { { IDC_CURSECTION, &m_nCurSection }, { IDC_SECTIONCOUNT, &m_nSectionCount },
        { IDC_JUMPSECTION, &m_nJumpSection } };
    plat::Hwnd check = plat::get_dlg_item(self, IDC_AUTONEXT);
    if (bSaveAndValidate) {
        if (check)
            m_bAutoNext = plat::send_message(check, plat::BM_GETCHECK) == 1 ? 1 : 0;
        for (const Box& b : boxes)
            if (plat::Hwnd edit = plat::get_dlg_item(self, b.id))
                *b.value = plat::parse_int_prefix(plat::get_window_text(edit), 0);
    } else {
        if (check)
            plat::send_message(check, plat::BM_SETCHECK, m_bAutoNext ? 1 : 0);
        for (const Box& b : boxes)
            if (plat::Hwnd edit = plat::get_dlg_item(self, b.id))
                plat::set_window_text(edit, std::to_string(*b.value));
    }
}

// Only the pointers are dropped. m_pCurVideo stays as it is, so an interval still open on it can
// be recorded later.
void CVideoPlayDlg::ClearVideos()
{
    m_arrVideo.clear();
}

void CVideoPlayDlg::AddVideo(CVideo* pVideo)
{
    m_arrVideo.push_back(pVideo);
}

// Writes the current video's interval as one row, provided both ends are set. An interval from
// 1000 to 1090 adds 90 seconds to m_nTimeUsed; one with equal ends adds nothing but still gets its
// row. The session row is written in the same callback when there is an app.
void CVideoPlayDlg::RecordInterval()
{
    CVideo* v = m_pCurVideo;
    if (!v || v->m_tPlayStart <= 0 || v->m_tPlayEnd <= 0)
        return;
    if (v->m_tPlayEnd > v->m_tPlayStart)
        v->m_nTimeUsed += int(v->m_tPlayEnd - v->m_tPlayStart);
    v->m_bChanged = 1;
    CStudioApp* app = AfxGetApp();
    std::string user = app ? app->m_strUserId : std::string("default");
    std::string session = app ? app->m_strSessionId : std::string();
    // The file name is catalogue text: it goes to the database as a value, never as SQL.
    DurableWrite::WriteRows("tb_op_video", [&](db::Connection& c) {
        c.execute("insert into tb_op_video (f_userid,f_sessionid,f_opid,f_kmid,f_zjid,f_zsdid,f_filename,"
                  "f_startpos,f_endpos,f_start,f_end,f_jifen,f_result,f_desc) values(?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
            { user, session, "video" + FormatTime(v->m_tPlayStart), v->m_nKmId, v->m_nZjId, v->m_nZsdId,
                v->m_strFileName, v->m_nStartPos, v->m_nEndPos,
                OleDateOf(v->m_tPlayStart), OleDateOf(v->m_tPlayEnd), 1, v->m_nStatus, "play video" });
        if (app)
            app->WriteSessionRow(c);
    });
    // Zeroing both ends closes the interval and makes a further call do nothing, so a pause
    // followed by a stop leaves one row.
    v->m_tPlayStart = 0;
    v->m_tPlayEnd = 0;
}

// A number outside the list, or an empty slot, leaves the section now playing untouched.
// RecordInterval has to run while m_pCurVideo is still the section before, or its time would be
// booked on the new one; the end it uses is the one left by the last progress update.
void CVideoPlayDlg::PlaySection(int n)
{
    if (n < 1 || n > int(m_arrVideo.size()) || !m_arrVideo[size_t(n - 1)])
        return;
    Globals::saveVideoStatus();
    RecordInterval();
    // The window is read before it is written, so the learner's auto-next choice and jump number
    // survive the write that shows the new section number and count.
    UpdateData(true);
    m_nCurSection = n;
    m_nSectionCount = int(m_arrVideo.size());
    UpdateData(false);
    m_pCurVideo = m_arrVideo[size_t(n - 1)];
    if (m_pStContent && m_pStContent->hwnd())
        plat::set_window_text(m_pStContent->hwnd(), m_pCurVideo->m_strDesc);
    // Only 1 asks for the general message. A file that exists but cannot be decoded returns 0,
    // since PlayFile has then already reported it.
    if (PlayFile(m_pCurVideo->m_strFileName) == 1) {
        plat::message_box(hwnd(), kPlayFailed);
        StopAndRecord();
    }
}

// Sets a tick of 100 ms. A timer already running is killed first, so pressing play again does not
// leave two.
void CVideoPlayDlg::StartProgressTimer()
{
    if (m_nTimer)
        plat::kill_timer(hwnd(), m_nTimer);
    m_nTimer = plat::set_timer(hwnd(), IDT_VIDEO_PROGRESS, 100);
}

// Opens and starts a file of dat/video for the current section. Returns 1 when the name is empty,
// refused or not a regular file, and 0 otherwise, including a failed open that was reported here.
int CVideoPlayDlg::PlayFile(const std::string& strName)
{
    if (strName.empty())
        return 1;
    // The section's file cannot be played: the graph of the section before goes too, so nothing
    // can run (and be counted) under this section.
    if (!IsPlainFileName(strName)) {
        Globals::WriteLog("video: refused file name " + strName);
        ReleaseGraph();
        return 1;
    }
    std::string path = Globals::AppFilePath("dat/video/" + strName);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        plat::message_box(hwnd(), path + " 不存在，无法播放！");
        ReleaseGraph();
        return 1;
    }
    CVideo* v = m_pCurVideo;
    // Start time and millisecond count are taken as a pair; unix_time_after needs both later to
    // work out the end of the interval.
    if (v) {
        v->m_tPlayStart = CStudioApp::RunNow();
        v->m_nPlayStartMs = plat::now_ms();
    }
    // This also sets m_bOpened to 0, so timer ticks are ignored until the new file is open.
    ReleaseGraph();

    media::OpenOptions options;
    options.audio = plat::backend_is_live();
    std::string error;
    bool ok = m_graph.open(path, &error, options);
    if (ok) {
        // Notifications and picture are connected before play, so an event raised right at the
        // start already has a window to go to.
        m_graph.set_notify_window(hwnd(), WM_GRAPHNOTIFY);
        if (m_pPlayer)
            m_pPlayer->attach(&m_graph);
        ok = m_graph.play();
        if (!ok)
            error = "the pipeline does not run";
    }
    if (!ok) {
        // Nothing plays, so nothing may be counted or recorded for the section. The learner is
        // told here, naming the file, and the caller adds nothing.
        if (v) {
            v->m_tPlayStart = 0;
            v->m_tPlayEnd = 0;
        }
        ReportUnplayable(strName, error);
        return 0;
    }
    m_nGraphState = 2;
    if (m_pPlayer) {
        plat::show_window(m_pPlayer->hwnd(), plat::SW_SHOW);
        plat::invalidate_rect(m_pPlayer->hwnd(), nullptr, false);
    }
    plat::invalidate_rect(hwnd(), nullptr, true);

    // From nanoseconds to units of 100 ns, then to seconds: a clip of 90 s is 90,000,000,000 from
    // the graph, 900,000,000 in m_llDuration and 90 in m_nLength. An unknown duration counts as 0.
    m_llDuration = m_graph.duration().value_or(0) / 100;
    if (v)
        v->m_nLength = int(m_llDuration / 10000000);
    if (m_pSliderVolume)
        m_pSliderVolume->set_pos(VolumeIndex(LinearToVolume(m_graph.volume())));

    // Needs m_nLength and m_llDuration from just above, because status and slider position are
    // worked out against them. The direct call shows the new section without waiting for the first
    // tick.
    UpdateProgress();
    m_bOpened = 1;
    m_bPlaying = 1;
    StartProgressTimer();
    if (m_pPlayer)
        plat::set_focus(m_pPlayer->hwnd());
    return 0;
}

void CVideoPlayDlg::Play()
{
    StartProgressTimer();
    // The graph has to be started before the test below, which relies on RunGraph having set the
    // state to 2.
    RunGraph();
    // Only a section that really plays starts an interval.
    if (m_pCurVideo && m_bOpened && m_nGraphState == 2) {
        m_pCurVideo->m_tPlayStart = CStudioApp::RunNow();
        m_pCurVideo->m_nPlayStartMs = plat::now_ms();
    }
    m_bPlaying = 1;
}

void CVideoPlayDlg::Pause()
{
    // The interval played so far is counted and recorded now, so a later play starts a new one
    // and the paused time is never counted as watched.
    if (m_pCurVideo && m_pCurVideo->m_tPlayStart > 0) {
        // The end is taken from the clock at this moment instead of the last tick, and before the
        // graph is paused. After a pause m_tPlayStart is 0, so a second press writes no further
        // row.
        m_pCurVideo->m_tPlayEnd = plat::unix_time_after(m_pCurVideo->m_tPlayStart, m_pCurVideo->m_nPlayStartMs);
        RecordInterval();
    }
    PauseGraph();
    m_bPlaying = 0;
}

// Stops the timer and the graph and closes an open interval. It may be called when nothing plays:
// the graph calls are guarded by is_open, and without a start time no row is written.
void CVideoPlayDlg::StopAndRecord()
{
    plat::kill_timer(hwnd(), IDT_VIDEO_PROGRESS);
    m_nTimer = 0;
    StopGraph();
    if (m_graph.is_open())
        m_graph.stop();
    m_bPlaying = 0;
    if (m_pCurVideo && m_pCurVideo->m_tPlayStart > 0) {
        m_pCurVideo->m_tPlayEnd = plat::unix_time_after(m_pCurVideo->m_tPlayStart, m_pCurVideo->m_nPlayStartMs);
        RecordInterval();
    }
}

// m_nGraphState is 2 while running, 1 when paused and 0 when stopped. It changes only when the
// graph accepts the request, so a refused play or pause leaves the last state that held.
void CVideoPlayDlg::RunGraph()
{
    if (m_graph.is_open() && m_graph.play())
        m_nGraphState = 2;
}

void CVideoPlayDlg::PauseGraph()
{
    if (m_graph.is_open() && m_nGraphState == 2 && m_graph.pause())
        m_nGraphState = 1;
}

void CVideoPlayDlg::StopGraph()
{
    // A stopped graph keeps its position (the stop button seeks to the start itself).
    if (m_graph.is_open() && m_nGraphState != 0 && m_graph.pause())
        m_nGraphState = 0;
}

void CVideoPlayDlg::ReleaseGraph()
{
    StopGraph();
    CloseGraph();
}

// Cuts the connections first and closes the graph last. No change of state is asked of the
// pipeline, which is why ReportUnplayable calls this directly instead of going through
// ReleaseGraph.
void CVideoPlayDlg::CloseGraph()
{
    m_graph.set_notify_window(plat::kNoWindow, 0);
    if (m_pPlayer)
        m_pPlayer->attach(nullptr);
    m_graph.close();
    m_nGraphState = 0;
    m_bOpened = 0;
}

// Runs on the timer while a section plays, and directly where the last position must be kept
// before the graph closes. Without a position from the graph nothing is changed.
void CVideoPlayDlg::UpdateProgress()
{
    std::optional<media::Time> pos = m_graph.position();
    if (!pos)
        return;
    int64_t position = *pos / 100;
    int seconds = int(position / 10000000);
    if (CVideo* v = m_pCurVideo) {
        v->m_nEndPos = seconds;
        // The last 3 seconds count as the end: with a length of 600, second 597 gives 1 and second
        // 596 gives -1.
        v->m_nStatus = seconds >= v->m_nLength - 3 ? 1 : -1;
        v->m_bChanged = 1;
    }
    // The slider runs in percent: 150 s of 600 s gives 25. A duration of 0 would divide by zero,
    // so it puts the slider at 0.
    if (m_pSliderPosition)
        m_pSliderPosition->set_pos(m_llDuration ? int(position * 100 / m_llDuration) : 0);
    ShowPlayTime(position);
    // Renewed at each tick, so that PlaySection finds a usable end when it closes this section's
    // interval.
    if (m_pCurVideo)
        m_pCurVideo->m_tPlayEnd = plat::unix_time_after(m_pCurVideo->m_tPlayStart, m_pCurVideo->m_nPlayStartMs);
}

// Takes units of 100 ns; 0 stands for asking the graph itself. At 75 s of 600 s the text ends in
// "01:15/10:00".
void CVideoPlayDlg::ShowPlayTime(int64_t llPosition)
{
    if (llPosition == 0) {
        std::optional<media::Time> pos = m_graph.position();
        if (!pos)
            return;
        llPosition = *pos / 100;
    }
    int s = int(llPosition / 10000000);
    int d = int(m_llDuration / 10000000);
    char text[64];
    std::snprintf(text, sizeof text, "正在播放 %02d:%02d/%02d:%02d", s / 60, s % 60, d / 60, d % 60);
    // The text is set only when it differs. Ticks come ten times a second but the text changes
    // about once, so the caption is spared needless repaints.
    if (m_pStTime && m_pStTime->hwnd() && plat::get_window_text(m_pStTime->hwnd()) != text)
        plat::set_window_text(m_pStTime->hwnd(), text);
}

std::string CVideoPlayDlg::TimeText() const
{
    return m_pStTime && m_pStTime->hwnd() ? plat::get_window_text(m_pStTime->hwnd()) : std::string();
}

std::string CVideoPlayDlg::ContentText() const
{
    return m_pStContent && m_pStContent->hwnd() ? plat::get_window_text(m_pStContent->hwnd()) : std::string();
}

int CVideoPlayDlg::OnPrevSection()
{
    CVideoPlayDlg* self = ThePlayer();
    if (!self)
        return 0;
    if (self->m_nCurSection <= 1)
        plat::message_box(self->hwnd(), "已到第一节!", kNoticeCaption, plat::MB_OK | plat::MB_ICONINFORMATION);
    else
        self->PlaySection(self->m_nCurSection - 1);
    return 0;
}

// Serves the button and also the automatic advance in OnGraphNotify. An exception from
// PlaySection, which writes to the database on its way, is shown as a message and goes no further.
int CVideoPlayDlg::OnNextSection()
{
    CVideoPlayDlg* self = ThePlayer();
    if (!self)
        return 0;
    if (self->m_nCurSection >= int(self->m_arrVideo.size())) {
        plat::message_box(self->hwnd(), "已到最后一节!", kNoticeCaption, plat::MB_OK | plat::MB_ICONINFORMATION);
        return 0;
    }
    try {
        self->PlaySection(self->m_nCurSection + 1);
    } catch (const std::exception& e) {
        plat::message_box(self->hwnd(), e.what());
    }
    return 0;
}

// The jump box has to be read first, since m_nJumpSection otherwise holds an older value. A number
// outside the list is ignored without a message.
int CVideoPlayDlg::OnTurnSection()
{
    CVideoPlayDlg* self = ThePlayer();
    if (!self)
        return 0;
    self->UpdateData(true);
    if (self->m_nJumpSection >= 1 && self->m_nJumpSection <= int(self->m_arrVideo.size())) {
        self->PlaySection(self->m_nJumpSection);
        self->UpdateData(false);
    }
    return 0;
}

int CVideoPlayDlg::OnPlayButton()
{
    if (CVideoPlayDlg* self = ThePlayer())
        self->Play();
    return 0;
}

int CVideoPlayDlg::OnPauseButton()
{
    if (CVideoPlayDlg* self = ThePlayer())
        self->Pause();
    return 0;
}

int CVideoPlayDlg::OnStopButton()
{
    if (CVideoPlayDlg* self = ThePlayer())
        self->StopAndRecord();
    return 0;
}

int CVideoPlayDlg::OnReturn()
{
    CVideoPlayDlg* self = ThePlayer();
    CStudioDlg* main = AfxGetMainWnd();
    if (!self || !main)
        return 0;
    Globals::saveVideoStatus();
    self->StopAndRecord();
    // The list page is written again for the same chapter, because its rows hold the status and
    // listened time as they were when it was last built.
    if (main->m_pVideoDlg)
        main->m_pVideoDlg->BuildListPage(main->m_pVideoDlg->m_nChapter);
    main->OnButtonVideo(nullptr);
    // The keys go with the learner to the list's start box: the button pressed is hidden now.
    GiveKeysToStartBox(main->m_pVideoDlg);
    // The frame of a child pane is drawn with its client area: a repaint stands for WM_NCPAINT.
    plat::invalidate_rect(self->hwnd(), nullptr, true);
    return 0;
}

// Shared by a failed open and a failure during play. After a failed open PlayFile has already
// zeroed the start time, so no row is written; during play the time up to now is recorded.
void CVideoPlayDlg::ReportUnplayable(const std::string& strName, const std::string& strDetail)
{
    Globals::WriteLog("video: " + strName + " cannot be played: " + strDetail);
    // What played of it so far is recorded; then the pipeline goes without being asked to change
    // state first (one that failed may not answer), and nothing is left running or waiting.
    plat::kill_timer(hwnd(), IDT_VIDEO_PROGRESS);
    m_nTimer = 0;
    m_bPlaying = 0;
    if (m_pCurVideo && m_pCurVideo->m_tPlayStart > 0) {
        m_pCurVideo->m_tPlayEnd = plat::unix_time_after(m_pCurVideo->m_tPlayStart, m_pCurVideo->m_nPlayStartMs);
        RecordInterval();
    }
    CloseGraph();
    // The message comes last because other messages can arrive while the box is open; by then the
    // timer is gone and the graph closed.
    plat::message_box(hwnd(), "文件" + strName + "已损坏或无法解码，无法播放！");
}

intptr_t CVideoPlayDlg::OnGraphNotify(uintptr_t, intptr_t)
{
    if (!m_graph.is_open())
        return 0;
    while (std::optional<media::Event> e = m_graph.next_event()) {
        // The name is copied before anything else, since showing a message or starting the next
        // section may change m_pCurVideo.
        std::string name = m_pCurVideo ? m_pCurVideo->m_strFileName : std::string();
        if (e->kind == media::Event::Kind::Error) {
            // The position is read while the graph is still open; ReportUnplayable closes it, and
            // nothing could be read afterwards.
            UpdateProgress();
            ReportUnplayable(name, e->text);
            break;
        }
        // A clip whose pictures stop decoding ends early, at its last good picture: that is a
        // damaged file, not the end of the lesson.
        std::optional<media::Time> at = m_graph.position(), length = m_graph.duration();
        // With a length of 600 s up to 30 s may be missing: a stop at 575 s counts as the end, one
        // at 565 s as a damaged file.
        if (at && length && *length - *at > std::max(kShortEnd, *length / kShortEndShare)) {
            UpdateProgress();
            ReportUnplayable(name, "the clip ended at " + std::to_string(*at / 1000000) + " ms of its "
                    + std::to_string(*length / 1000000) + " ms");
            break;
        }
        StopGraph();
        UpdateData(true);
        // The last tick can lie a little before the end, so the position is set to the full
        // length.
        if (m_pCurVideo)
            m_pCurVideo->m_nEndPos = m_pCurVideo->m_nLength;
        if (m_bAutoNext) {
            OnNextSection();
        } else {
            plat::message_box(hwnd(), "文件" + name + "播放完毕！");
            StopAndRecord();
        }
        // A section started meanwhile has a new graph; its events wait for their own message.
        break;
    }
    return 0;
}

void CVideoPlayDlg::OnHScroll(uint32_t nSBCode, int, plat::Hwnd hScrollBar)
{
    if (m_pSliderPosition && hScrollBar == m_pSliderPosition->hwnd()) {
        if (!m_graph.is_open())
            return;
        // The first scroll message of a drag keeps the state the graph was in and pauses it, so
        // playback does not run on between the seeks. Later messages of the same drag must not
        // overwrite the kept state, which would by then read as paused.
        if (m_bFirstScroll) {
            m_nKeptState = m_nGraphState;
            m_bFirstScroll = false;
            if (m_nGraphState == 2 && m_graph.pause())
                m_nGraphState = 1;
        }
        // The slider gives percent: position 25 of a 600 s clip is 1,500,000,000 units of 100 ns,
        // or 150 s. The factor of 100 in the seek turns that back into nanoseconds.
        int64_t target = m_llDuration * m_pSliderPosition->pos() / 100;
        m_graph.seek(target * 100);
        // Letting go restores the kept state: a running clip runs on and a paused one stays
        // paused. The flag is set again for the next drag.
        if (nSBCode == plat::TB_ENDTRACK) {
            if (m_nKeptState == 2)
                RunGraph();
            else if (m_nKeptState == 0)
                StopGraph();
            m_bFirstScroll = true;
        }
        ShowPlayTime(target);
    } else if (m_pSliderVolume && hScrollBar == m_pSliderVolume->hwnd()) {
        int pos = m_pSliderVolume->pos();
        // The last two table entries are both 0, so holding the index at 99 still reaches full
        // volume.
        pos = pos < 0 ? 0 : (pos > 99 ? 99 : pos);
        if (m_graph.is_open())
            m_graph.set_volume(VolumeToLinear(kVolumeTable[size_t(pos)]));
    }
}

bool CVideoPlayDlg::OnEraseBkgnd(plat::DC& dc)
{
    plat::Rect rc = plat::get_client_rect(hwnd());
    // The background is read when the player is first drawn, not while the program starts.
    if (!m_bBackRead) {
        // Set before the attempt, so a missing picture is looked for once and not at each repaint;
        // the plain panel colour then stands in for it.
        m_bBackRead = true;
        m_bmpBack = Globals::LoadPictureFile(Globals::PageFilePath("img/bk_videoplay.jpg"));
    }
    if (!m_bmpBack) {
        dc.fill_rect(rc, kPanelColor);
        return true;
    }
    int cut = PanelCut();
    // At full height the picture is fitted to the client area. With a cut it is drawn twice at its
    // own size, the second time moved up by the cut.
    if (cut == 0) {
        dc.draw_image(*m_bmpBack, { 0, 0 }, rc.size());
        return true;
    }
    // Without the band the panel has lost (see LayOut): the part above it, then the rest moved up.
    std::vector<plat::Rect> clip = dc.clip_rects();
    dc.intersect_clip({ 0, 0, rc.right, kCutBottom - cut });
    dc.draw_image(*m_bmpBack, { 0, 0 }, m_bmpBack->size());
    // intersect_clip can only narrow the region, so the saved one has to come back before the
    // lower part is clipped, and once more at the end for whoever draws next with this DC.
    dc.set_clip(clip);
    dc.intersect_clip({ 0, kCutBottom - cut, rc.right, rc.bottom });
    dc.draw_image(*m_bmpBack, { 0, -cut }, m_bmpBack->size());
    dc.set_clip(clip);
    return true;
}

bool CVideoPlayDlg::pre_translate_message(plat::Message& msg)
{
    // Enter and Esc never close the pane: they get the plain window pre-translation, but Enter
    // presses a focused push button of the panel, as Space does.
    if (msg.message == plat::WM_KEYDOWN && (msg.wparam == plat::VK_RETURN || msg.wparam == plat::VK_ESCAPE)) {
        plat::Hwnd button = msg.hwnd;
        // Returning false lets the key go on to the focused window without the dialog's own
        // handling. Enter clicks only a visible direct child that reports itself as a push button,
        // so in the number boxes it presses nothing.
        if (msg.wparam == plat::VK_ESCAPE || plat::get_parent(button) != hwnd() || !plat::is_window_visible(button)
            || !(plat::send_message(button, plat::WM_GETDLGCODE) & (plat::DLGC_DEFPUSHBUTTON | plat::DLGC_UNDEFPUSHBUTTON)))
            return false;
        plat::send_message(button, plat::BM_CLICK);
        return true;
    }
    return plat::Dialog::pre_translate_message(msg);
}

intptr_t CVideoPlayDlg::window_proc(uint32_t msg, uintptr_t wparam, intptr_t lparam)
{
    switch (msg) {
    case WM_GRAPHNOTIFY:
        return OnGraphNotify(wparam, lparam);
    case plat::WM_TIMER:
        // Both flags are tested because a tick already queued can still arrive after a pause or
        // after the graph was closed.
        if (wparam == IDT_VIDEO_PROGRESS && m_bOpened && m_bPlaying)
            UpdateProgress();
        return plat::Dialog::window_proc(msg, wparam, lparam);
    case plat::WM_SIZE:
        LayOut();
        return plat::Dialog::window_proc(msg, wparam, lparam);
    case plat::WM_HSCROLL:
        // The low word of wparam is the scroll code and the high word a signed position; lparam
        // names the slider, which tells position from volume.
        OnHScroll(uint32_t(wparam & 0xFFFF), int(int16_t(wparam >> 16)), plat::Hwnd(lparam));
        return 0;
    case plat::WM_ERASEBKGND:
        if (!wparam)
            return 0;
        return OnEraseBkgnd(*reinterpret_cast<plat::DC*>(wparam)) ? 1 : 0;
    case plat::WM_CTLCOLORSTATIC:
    case plat::WM_CTLCOLORSCROLLBAR: {
        // The brush is static because its address is returned and used after this call has ended.
        static const plat::Brush panel { false, kPanelColor };
        return intptr_t(&panel);
    }
    default:
        return plat::Dialog::window_proc(msg, wparam, lparam);
    }
}
