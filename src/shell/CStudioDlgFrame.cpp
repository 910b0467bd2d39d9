// The main window's own frame: the title strip with its buttons, moving the window by the strip,
// minimising to a tab on the screen, and the window messages of the frame.
#include "shell/CStudioDlg.h"

#include "core/CStudioApp.h"
#include "core/Globals.h"
#include "engine/CFrameMgr.h"
#include "engine/CKeyHookRoute.h"
#include "platform/controls/msgbox.h"
#include "platform/draw/dc.h"
#include "platform/draw/font.h"
#include "shell/CMinimizedTab.h"
#include "shell/CUpdateCheck.h"
#include "shell/StudioActivities.h"
#include "shell/ShellMessages.h"

// A piece of the frame around the client area: the title strip, or a band in the frame colour.
// Mouse input passes through it to the main window, which handles the strip's buttons and drags.
class CStudioDlg::CFramePiece : public plat::Window {
public:
    CFramePiece(CStudioDlg& dlg, bool bStrip) : m_dlg(dlg), m_bStrip(bStrip) { }
    ~CFramePiece() override { destroy_window(); }

    intptr_t window_proc(uint32_t msg, uintptr_t wp, intptr_t lp) override
    {
        switch (msg) {
        case plat::WM_NCHITTEST:
            return plat::HTTRANSPARENT;
        case plat::WM_ERASEBKGND:
            return 1;
        case plat::WM_PAINT: {
            plat::WindowDC wdc = plat::begin_paint(hwnd());
            if (m_bStrip)
                m_dlg.PaintTitleStrip(wdc.dc());
            else
                wdc.dc().fill_rect(plat::get_client_rect(hwnd()), kFrameColor);
            return 0;
        }
        default:
            return plat::Window::window_proc(msg, wp, lp);
        }
    }

private:
    CStudioDlg& m_dlg;
    bool m_bStrip;
};

void CStudioDlg::CreateFramePieces()
{
    for (int i = 0; i < PieceCount; ++i) {
        auto piece = std::make_unique<CFramePiece>(*this, i == PieceStrip);
        plat::CreateParams p(plat::WindowKind::child());
        p.handler = piece.get();
        p.parent = hwnd();
        p.style = plat::WS_CHILD | plat::WS_VISIBLE;
        if (plat::create_window(p))
            m_arrFramePieces[size_t(i)] = std::move(piece);
    }
    plat::Rect r = plat::get_client_rect(hwnd());
    PlaceFramePieces(r.width(), r.height());
}

void CStudioDlg::PlaceFramePieces(int nWidth, int nHeight)
{
    const plat::Rect places[PieceCount] = {
        plat::Rect::from_xywh(0, 0, nWidth, kClientTop),
        plat::Rect::from_xywh(0, kClientTop, kFrame, std::max(0, nHeight - kClientTop)),
        plat::Rect::from_xywh(std::max(0, nWidth - kFrame), kClientTop, kFrame, std::max(0, nHeight - kClientTop)),
        plat::Rect::from_xywh(0, std::max(0, nHeight - kFrame), nWidth, kFrame),
    };
    for (int i = 0; i < PieceCount; ++i)
        if (const auto& piece = m_arrFramePieces[size_t(i)]; piece && piece->hwnd())
            plat::move_window(piece->hwnd(), places[i].left, places[i].top, places[i].width(), places[i].height(), true);
}

plat::Rect CStudioDlg::QuitButtonRect() const
{
    int w = plat::get_window_rect(hwnd()).width();
    return { w - 44, 7, w - 10, 32 };
}

plat::Rect CStudioDlg::MinButtonRect() const
{
    int w = plat::get_window_rect(hwnd()).width();
    return { w - 82, 7, w - 48, 32 };
}

void CStudioDlg::LoadTitlePictures()
{
    auto load = [](const char* name) { return Globals::LoadPictureFile(Globals::PageFilePath(std::string("img/") + name)); };
    m_pBmpMinIn = load("btn_min_in.jpg");
    m_pBmpMinOut = load("btn_min_out.jpg");
    m_pBmpQuitIn = load("btn_quit_in.jpg");
    m_pBmpQuitOut = load("btn_quit_out.jpg");
    m_pBmpTitle = load("bk_title.jpg");
}

void CStudioDlg::PaintButton(plat::DC& dc, const plat::ImageRef& pic, plat::Rect r)
{
    if (pic)
        dc.draw_image(*pic, r.top_left(), r.size());
    else
        dc.fill_rect(r, kFrameColor);
}

void CStudioDlg::DrawTitleStrip()
{
    const auto& strip = m_arrFramePieces[PieceStrip];
    if (!hwnd() || !strip || !strip->hwnd())
        return;
    plat::WindowDC wdc = plat::get_dc(strip->hwnd());
    PaintTitleStrip(wdc.dc());
}

// The strip lies at the window's top-left corner, so its coordinates are the window's.
void CStudioDlg::PaintTitleStrip(plat::DC& dc)
{
    plat::Rect win = plat::get_window_rect(hwnd());
    int w = win.width();
    int h = win.height();
    dc.fill_rect({ 0, 0, w, 5 }, kFrameColor);
    dc.fill_rect({ 0, 0, kFrame, h }, kFrameColor);
    dc.fill_rect({ w - kFrame, 0, w, h }, kFrameColor);
    dc.fill_rect({ 0, h - kFrame, w, h }, kFrameColor);
    plat::Rect title = plat::Rect::from_xywh(4, 4, w - 8, 47);
    if (m_pBmpTitle)
        dc.draw_image(*m_pBmpTitle, title.top_left(), title.size());
    else
        dc.fill_rect(title, kFrameColor);
    plat::Point corner = win.top_left();
    plat::Rect quit = QuitButtonRect();
    plat::Rect min = MinButtonRect();
    PaintButton(dc, m_bHoverQuit ? m_pBmpQuitIn : m_pBmpQuitOut, quit);
    PaintButton(dc, m_bHoverMin ? m_pBmpMinIn : m_pBmpMinOut, min);
    m_rcQuitBtn = quit.offset(corner);
    m_rcMinBtn = min.offset(corner);
}

void CStudioDlg::OnStripMouseMove(plat::Point ptWindow)
{
    plat::Point screen = plat::client_to_screen(hwnd(), ptWindow);
    bool quit = m_rcQuitBtn.contains(screen);
    bool min = m_rcMinBtn.contains(screen);
    if (quit != m_bHoverQuit || min != m_bHoverMin) {
        m_bHoverQuit = quit;
        m_bHoverMin = min;
        DrawTitleStrip();
    }
}

bool CStudioDlg::OnStripMouseDown(plat::Point ptWindow)
{
    plat::Point screen = plat::client_to_screen(hwnd(), ptWindow);
    if (m_rcQuitBtn.contains(screen)) {
        if (IsExamRunning())
            plat::message_box(hwnd(), "请先交卷，再退出程序！");
        else
            plat::send_message(hwnd(), plat::WM_CLOSE);
        return true;
    }
    if (m_rcMinBtn.contains(screen)) {
        plat::send_message(hwnd(), plat::WM_SYSCOMMAND, SC_MINIMIZE, plat::make_lparam(screen.x, screen.y));
        return true;
    }
    // Anywhere else on the strip or the frame moves the window.
    m_bDragging = true;
    m_ptDragOffset = ptWindow;
    plat::set_capture(hwnd());
    return true;
}

void CStudioDlg::Minimize()
{
    // On a desktop the window goes to the task bar; without one a tab stands for it.
    if (plat::minimize_window(hwnd()))
        return;
    plat::show_window(hwnd(), plat::SW_HIDE);
    m_pMinimizedTab = std::make_unique<CMinimizedTab>(hwnd());
}

intptr_t CStudioDlg::window_proc(uint32_t msg, uintptr_t wp, intptr_t lp)
{
    switch (msg) {
    case plat::WM_ACTIVATE:
        if (plat::lo_word(wp) != plat::WA_INACTIVE) {
            intptr_t result = CDHtmlDialog::window_proc(msg, wp, lp);
            // During an exercise or an exam the question's picture takes the keys the window got,
            // so the question's shortcut works at once (the window managers differ in what they
            // give the window on the way in).
            if (g_studioActivities.m_pfnFocusQuestion)
                g_studioActivities.m_pfnFocusQuestion(*this);
            return result;
        }
        break;
    case plat::WM_PAINT:
        // Every pixel of the window belongs to a child: the frame pieces or the client area.
        plat::validate_rect(hwnd(), nullptr);
        return 0;
    case plat::WM_ERASEBKGND:
        return 1;
    case plat::WM_SIZE: {
        if (plat::Hwnd client = GetClientWnd()) {
            int w = plat::get_x_lparam(lp);
            int h = plat::get_y_lparam(lp);
            plat::move_window(client, kFrame, kClientTop, std::max(0, w - 2 * kFrame), std::max(0, h - kClientTop - kFrame), true);
        }
        PlaceFramePieces(plat::get_x_lparam(lp), plat::get_y_lparam(lp));
        // The buttons sit at the right end of the strip, so the whole strip is drawn again.
        if (const auto& strip = m_arrFramePieces[PieceStrip]; strip && strip->hwnd())
            plat::invalidate_rect(strip->hwnd(), nullptr, true);
        return 0;
    }
    case plat::WM_MOVE:
        // The buttons' screen rectangles go with the window also when no painting follows the
        // move (the window manager's moves, layouts): left where the window was, the close button
        // would be dead and a press on the strip at its old place would end the program.
        if (!m_rcQuitBtn.empty()) {
            plat::Point corner = plat::get_window_rect(hwnd()).top_left();
            m_rcQuitBtn = QuitButtonRect().offset(corner);
            m_rcMinBtn = MinButtonRect().offset(corner);
        }
        if (g_pCurrentQuestion)
            g_pCurrentQuestion->RepositionCurrentFrame(plat::get_x_lparam(lp), plat::get_y_lparam(lp));
        return 0;
    case plat::WM_MOUSEMOVE: {
        plat::Point p { plat::get_x_lparam(lp), plat::get_y_lparam(lp) };
        if (m_bDragging) {
            plat::Point cursor = plat::get_cursor_pos();
            plat::set_window_pos(hwnd(), 0, cursor.x - m_ptDragOffset.x, cursor.y - m_ptDragOffset.y, 0, 0,
                plat::SWP_NOSIZE | plat::SWP_NOZORDER | plat::SWP_NOACTIVATE);
            DrawTitleStrip();
            return 0;
        }
        if (!m_bTrackingLeave) {
            m_bTrackingLeave = true;
            plat::track_mouse_event(hwnd(), plat::TME_LEAVE);
        }
        OnStripMouseMove(p);
        return 0;
    }
    case plat::WM_NCHITTEST: {
        // Asked by the desktop: the title strip outside its two buttons moves the window.
        plat::Point screen { plat::get_x_lparam(lp), plat::get_y_lparam(lp) };
        plat::Point at = plat::screen_to_client(hwnd(), screen);
        if (at.y >= kClientTop || m_rcQuitBtn.contains(screen) || m_rcMinBtn.contains(screen))
            return plat::HTCLIENT;
        return plat::HTCAPTION;
    }
    case plat::WM_MOUSELEAVE:
        m_bTrackingLeave = false;
        if (m_bHoverQuit || m_bHoverMin) {
            m_bHoverQuit = m_bHoverMin = false;
            DrawTitleStrip();
        }
        return 0;
    case plat::WM_LBUTTONDOWN:
        OnStripMouseDown({ plat::get_x_lparam(lp), plat::get_y_lparam(lp) });
        return 0;
    case plat::WM_LBUTTONUP:
    case plat::WM_CAPTURECHANGED:
        if (m_bDragging) {
            m_bDragging = false;
            if (msg == plat::WM_LBUTTONUP && plat::get_capture() == hwnd())
                plat::release_capture();
        }
        return 0;
    case plat::WM_SYSCOMMAND:
        if ((wp & 0xFFF0) == SC_MINIMIZE)
            Minimize();
        else if ((wp & 0xFFF0) == SC_RESTORE)
            ShowAndRaise();
        return 0;
    case plat::WM_CLOSE:
        OnCloseRequest();
        return 0;
    case WM_STOP_RUN:
        OnStopRequest();
        return 0;
    case plat::WM_DESTROY:
        CKeyHookRoute::RemoveWindow(hwnd());
        if (CStudioApp* app = AfxGetApp())
            app->ClearRunningWindow();
        break;
    case plat::WM_TIMER:
        if (wp == Globals::IDT_NEXT_FRAME) {
            Globals::NextQuestionFrame();
            return 0;
        }
        break;
    case WM_UPDATE_ERROR:
        return OnUpdateError(wp, lp);
    case WM_UPDATE_RESULT:
        return OnUpdateResult(wp, lp);
    case WM_UPDATE_LOCALVERSION:
        return OnUpdateLocalVersion(wp, lp);
    case WM_UPDATE_FILEFAILED:
        return OnUpdateFileFailed(wp, lp);
    case WM_SHOW_AND_RAISE:
        ShowAndRaise();
        return 0;
    default:
        break;
    }
    return CDHtmlDialog::window_proc(msg, wp, lp);
}
