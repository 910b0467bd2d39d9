#pragma once
// The main window: the frame of every activity. It draws its own title strip (frame bands, title
// picture, close and minimise buttons) around a client area that holds its own browser (the home
// page, or "TestPlay.htm" in the two special layouts) and the twelve panes, which it shows one at
// a time. It switches between the normal, full-screen and exam layouts, routes keys to the live
// question, writes the learner's settings when it closes, and answers a second instance.
//
// Geometry: the window has a 4-pixel frame at the left, right and bottom and a 46-pixel strip at
// the top; the client area (where the panes have their coordinates) starts at (4, 46).
#include "engine/CKeyHookRoute.h"
#include "platform/draw/image.h"
#include "shell/CDHtmlDialog.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <memory>
#include <string>

class CErrorDlg;
class CExamDlg;
class CExerDlg;
class CExerPlayDlg;
class CHtmlDlg;
class CIndexDlg;
class CKM;
class CMinimizedTab;
class CPlanDlg;
class CStatDlg;
class CTestPlayDlg;
class CUpdateCheck;
class CVideoDlg;
class CVideoPlayDlg;

class CStudioDlg : public CDHtmlDialog {
public:
    static constexpr int kFrame = 4;        // frame band at the left, right and bottom
    static constexpr int kCaption = 42;     // strip above the client area, below the top band
    static constexpr int kClientTop = kFrame + kCaption;
    static constexpr int kWidth = 1017;
    static constexpr int kHeightLow = 600;  // screens of at most 600 lines
    static constexpr int kHeight = 688;
    static constexpr int kLowScreenHeight = 688; // m_rcSaved lower than this: a low screen
    // Below these the window is not made smaller on a smaller screen (it then runs off it).
    static constexpr int kMinWidth = 320;
    static constexpr int kMinHeight = 240;
    static constexpr int kMinPageBlock = 40;
    // The exam layout: the 808 x 608 player in the frame.
    static constexpr int kTestLayoutWidth = 808 + 2 * kFrame;
    static constexpr int kTestLayoutHeight = 608 + kCaption + 2 * kFrame;
    static constexpr plat::ColorRef kFrameColor = plat::rgb(8, 90, 192);

    explicit CStudioDlg(plat::Window* pParent = nullptr);
    ~CStudioDlg() override;

    // Panes and layouts.
    void ShowOnlyPane(plat::Window* pPane);
    // Shows or hides pane nPane (a Pane) when it exists; the others stay as they are.
    void ShowPane(int nPane, bool bShow);
    void EnterFullScreenLayout();
    void EnterTestLayout();
    void RestoreLayout();
    // The exam start: the windowed exam layout where the screen has room for it (TestLayoutFits),
    // which marks the window as in the exam (closing is refused), else the full-screen layout.
    void EnterExamLayout();
    // The hand-in or the time-out: the layout from before the exam, and the mark cleared.
    void LeaveExamLayout();
    // Whether the window is in the windowed exam layout (an exam on a low screen runs full screen
    // without the mark; IsExamRunning tells either).
    bool IsInExamLayout() const { return m_bInExam != 0; }
    // True on screens of at most 600 lines, where the players take the full-screen layout.
    bool IsLowScreen() const { return m_rcSaved.height() < kLowScreenHeight; }
    // How many lines the window is lower than its full height (88 in the low layout, more where
    // panels leave less than 600 lines): the pages' scrolling blocks are that much lower, so that
    // their ends stay in the window.
    int LinesShort() const { return std::max(0, kHeight - m_rcSaved.height()); }
    // A block of `nFull` lines in the full-height window, made lower by LinesShort() (never below
    // a few lines).
    int PageHeight(int nFull) const { return std::max(kMinPageBlock, nFull - LinesShort()); }
    // The exam takes its own layout where the screen has room for it (more than 600 lines, and the
    // layout's own 658), the full-screen one elsewhere.
    static bool TestLayoutFits(plat::Size screen) { return screen.cy >= kTestLayoutHeight && screen.cx >= kTestLayoutWidth; }

    // The home page and the left menus.
    void Refresh();
    std::string BuildHomePage() const;
    // The left-menu pages; false (after the message box) when the file cannot be created.
    bool WriteChapterMenu(const char* pszClass);
    bool WriteReportMenu();
    bool WriteHelpMenu();
    bool WritePaperMenu();
    std::string BuildChapterMenu(const char* pszClass) const;
    static std::string BuildListMenu(const std::string& strEntries);
    std::string BuildPaperMenu() const;
    // Navigates the left pane to ".left.htm" and repaints it at once.
    void ShowLeftMenu();
    void ShowLeftPane();

    // The toolbar handlers (null element: called by a player or the result page).
    int OnButtonVideo(html::Element* pElement);
    int OnButtonExer(html::Element* pElement);
    int OnButtonTest(html::Element* pElement);
    int OnButtonErrors(html::Element* pElement);
    int OnButtonKSDG(html::Element* pElement);
    int OnButtonHelp(html::Element* pElement);
    int OnButtonUpdate(html::Element* pElement);
    int OnButtonPlan(html::Element* pElement);
    int OnButtonStat(html::Element* pElement);
    int OnCategoryChange(html::Element* pElement);

    // The online update check (CUpdateCheck.cpp). bOpenLibrary: the network library is opened
    // now, and a library that cannot start fails the call (-1).
    int OpenUpdateSession(bool bOpenLibrary);
    void StartAutoUpdateCheck();
    // Cancels and joins a running check; the window's end calls it first.
    void StopUpdateCheck();
    int DownloadFile(const std::string& strUrl, const std::string& strPath);
    intptr_t OnUpdateResult(uintptr_t wParam, intptr_t lParam);
    intptr_t OnUpdateError(uintptr_t wParam, intptr_t lParam);
    intptr_t OnUpdateLocalVersion(uintptr_t wParam, intptr_t lParam);
    intptr_t OnUpdateFileFailed(uintptr_t wParam, intptr_t lParam);

    // The drawn close button and the window manager's close request.
    void OnCloseRequest();
    // WM_STOP_RUN: hands in a running exam as its time-out does, declines any open box, and closes
    // as an orderly close does (the refusal during an exam belongs to the close buttons only).
    void OnStopRequest();
    // Writes AutoNext, AutoHelp, NeedLogin and ShowHelp to cfg.ini.
    void SaveSettings();
    // An exam runs (windowed, or full screen on a low screen): closing is refused then.
    bool IsExamRunning() const;
    // Shows the window normally and brings it to the front (a second instance asked for it).
    void ShowAndRaise();
    // The main window's handle while it exists; any thread may read it (and only post to it).
    static plat::Hwnd GetRunningWindow();

    // The title strip.
    void DrawTitleStrip();
    plat::Rect QuitButtonRect() const; // window coordinates
    plat::Rect MinButtonRect() const;

    // Framework overridables.
    int OnInitDialog() override;
    void DoDataExchange(html::Exchange& dx) override;
    bool PreTranslateMessage(plat::Message& msg) override;
    bool TranslateAccelerator(plat::Message& msg) override;
    plat::Hwnd GetBrowserHost() const override { return GetClientWnd(); }
    plat::Rect GetBrowserRect() const override;
    plat::Hwnd GetClientWnd() const;

    int m_nKMID { 1 };
    std::string m_strCategory { "1" };
    int m_nCustomerId { 0 };
    CKM* m_pCurKM { nullptr };

    CHtmlDlg* m_pRightHtmlDlg { nullptr };
    CHtmlDlg* m_pLeftHtmlDlg { nullptr };
    CIndexDlg* m_pIndexDlg { nullptr };
    CPlanDlg* m_pPlanDlg { nullptr };
    CExerDlg* m_pExerDlg { nullptr };
    CExerPlayDlg* m_pExerPlayDlg { nullptr };
    CVideoDlg* m_pVideoDlg { nullptr };         // comes with the video lessons
    CVideoPlayDlg* m_pVideoPlayDlg { nullptr }; // comes with the video lessons
    CExamDlg* m_pExamDlg { nullptr };           // comes with the exams
    CTestPlayDlg* m_pTestPlayDlg { nullptr };   // comes with the exams
    CStatDlg* m_pStatDlg { nullptr };
    CErrorDlg* m_pErrorDlg { nullptr };         // comes with the review

    plat::ImageRef m_pBmpMinIn;
    plat::ImageRef m_pBmpMinOut;
    plat::ImageRef m_pBmpQuitIn;
    plat::ImageRef m_pBmpQuitOut;
    plat::ImageRef m_pBmpTitle;

    plat::Rect m_rcSaved {};
    plat::Rect m_rcQuitBtn {}; // screen coordinates, set when the strip is painted
    plat::Rect m_rcMinBtn {};
    bool m_bStopping { false };  // told to stop: the next close is not refused
    int m_nModalDepth { 0 };     // the depth of this window's own modal loop (0: modeless)
    void* m_hUpdateSession { nullptr };
    std::atomic<int> m_bUpdateBusy { 0 };
    std::unique_ptr<CUpdateCheck> m_pUpdateCheck; // the checks' threads, ended with the window

    // The settings of the exam's paper list, kept from cfg.ini until that list exists.
    int m_bNeedLogin { 0 };
    int m_bShowHelp { 0 };

    // The twelve panes as windows, in creation order (empty where a pane does not exist yet).
    enum Pane {
        PaneLeft, PaneRight, PaneIndex, PanePlan, PaneVideo, PaneVideoPlay, PaneExer, PaneExam,
        PaneTestPlay, PaneExerPlay, PaneStat, PaneError, PaneCount
    };
    std::array<plat::Window*, PaneCount> m_arrPanes {};
    // The rectangle of each pane in client coordinates.
    static plat::Rect PaneRect(int nPane);
    // A pane from the layer above (see shell/StudioActivities.h): created with PaneParent() as its
    // parent, then handed over; the main window places and hides it when it was created, and owns it.
    plat::Window* PaneParent() const;
    void AddPane(int nPane, std::unique_ptr<plat::Window> pane, bool bCreated, const char* pszLog);

protected:
    intptr_t window_proc(uint32_t msg, uintptr_t wparam, intptr_t lparam) override;
    // The client window that holds the browser and the panes.
    bool CreateBrowserHost() override;
    // Enter and Esc never close the main window; only a close request does.
    void on_ok() override { }
    void on_cancel() override { }

private:
    class CClientWnd;
    class CFramePiece;

    void CreatePanes();
    template <class T>
    T* CreatePane(int nPane, std::unique_ptr<T> pane, const char* pszLog);
    void LoadTitlePictures();
    void CreateFramePieces();
    void PlaceFramePieces(int nWidth, int nHeight);
    void PaintTitleStrip(plat::DC& dc);
    void SetupEvents();
    void PaintButton(plat::DC& dc, const plat::ImageRef& pic, plat::Rect r);
    bool OnStripMouseDown(plat::Point ptWindow);
    void OnStripMouseMove(plat::Point ptWindow);
    void Minimize();
    void PlaceWindow(plat::Rect rc);

    // 1 while an exam runs in the windowed exam layout (EnterExamLayout to LeaveExamLayout).
    int m_bInExam { 0 };
    std::unique_ptr<CClientWnd> m_pClientWnd;
    // The title strip and the three frame bands, child windows around the client area: only they
    // hold pixels, so the main window needs no window-sized buffer of its own.
    enum FramePiece { PieceStrip, PieceLeft, PieceRight, PieceBottom, PieceCount };
    std::array<std::unique_ptr<plat::Window>, PieceCount> m_arrFramePieces;
    std::unique_ptr<CMinimizedTab> m_pMinimizedTab;
    std::vector<std::unique_ptr<plat::Window>> m_arrOwnedPanes;
    bool m_bHoverQuit { false };
    bool m_bHoverMin { false };
    bool m_bDragging { false };
    plat::Point m_ptDragOffset {};
    bool m_bTrackingLeave { false };
    // The key message whose key hook already ran (so the browser's accelerator hook skips it).
    CKeyHookOnce m_keyHook;
};

// The main window of the run, or null (the framework's main-window accessor).
CStudioDlg* AfxGetMainWnd();
