#pragma once
// The video player: plays the sections of its play list one file at a time in an 800 x 600 video
// area, with picture buttons for the previous, next and chosen section, play, pause, stop and
// return, a position slider, a volume slider, the time and content captions, the section numbers
// and an auto-next box. While a section plays it keeps the section's reached position and status
// up to date; every timed play interval becomes one tb_op_video row, and the sections' states are
// saved whenever the section changes and at the return to the list.
#include "media/player.h"
#include "media/video_window.h"
#include "platform/controls/dialog.h"
#include "platform/controls/trackbar.h"
#include "platform/draw/image.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CButtonST;
class CStaticTrans;
class CVideo;
namespace plat {
class DC;
}

class CVideoPlayDlg : public plat::Dialog {
public:
    static constexpr int IDD = 149;
    static constexpr uint32_t WM_GRAPHNOTIFY = 0x87D1;
    static constexpr uintptr_t IDT_VIDEO_PROGRESS = 1234;
    static constexpr int IDC_SLIDER_POSITION = 1067;
    static constexpr int IDC_SLIDER_VOLUME = 1068;
    static constexpr int IDC_TIME = 1130;
    static constexpr int IDC_CONTENT = 1131;
    static constexpr int IDC_AUTONEXT = 1132;
    static constexpr int IDC_CURSECTION = 1133;
    static constexpr int IDC_SECTIONCOUNT = 1129;
    static constexpr int IDC_JUMPSECTION = 1135;
    static constexpr int kPlayerID = 0xE909;
    // The pane's height where everything has its own place: the 800 x 600 picture, the panel's
    // controls and the background drawn for them. A lower pane (the main window of a low screen
    // leaves less room) shows the picture scaled to its height, keeping its aspect, and leaves out
    // a band of the panel (up to kMaxCut lines of the content caption's lower part, ending at
    // kCutBottom): the controls and the background's labels below it move up together.
    static constexpr int kFullHeight = 602;
    static constexpr int kCutBottom = 240;
    static constexpr int kMaxCut = 120;
    // Volume in hundredths of a decibel (-10000 silent, 0 full) by volume slider position.
    static const std::array<int, 101> kVolumeTable;

    explicit CVideoPlayDlg(plat::Window* pParent);
    ~CVideoPlayDlg() override;

    bool Create(plat::Window* pParent);

    // The play list (not owned).
    void ClearVideos();
    void AddVideo(CVideo* pVideo);
    // Records the section left, then plays section n (1-based; callers keep it in range).
    void PlaySection(int n);
    // Opens and starts a file of dat/video; 1 when the failure is to be reported, else 0.
    int PlayFile(const std::string& strName);
    void Play();
    void Pause();
    void StopAndRecord();
    void RunGraph();
    void PauseGraph();
    void StopGraph();
    void ReleaseGraph();
    void UpdateProgress();
    // position in 100-nanosecond units; 0 means the current position.
    void ShowPlayTime(int64_t llPosition);

    // The picture buttons' callbacks: plain functions, reaching the player through the main window.
    static int OnPrevSection();
    static int OnNextSection();
    static int OnTurnSection();
    static int OnPlayButton();
    static int OnPauseButton();
    static int OnStopButton();
    static int OnReturn();

    intptr_t OnGraphNotify(uintptr_t wParam, intptr_t lParam);
    void OnHScroll(uint32_t nSBCode, int nPos, plat::Hwnd hScrollBar);
    // Gives the keys to the picture (a section started from the list); Tab goes on from it to the
    // panel's controls.
    void FocusPicture();
    // The check box and the three number boxes to or from the members.
    void UpdateData(bool bSaveAndValidate);

    // The volume table's index for a volume (the first entry not below it), and back to the
    // linear volume the media layer takes.
    static int VolumeIndex(int nVolume);
    static double VolumeToLinear(int nVolume);
    static int LinearToVolume(double linear);

    plat::TrackBar& PositionSlider() { return *m_pSliderPosition; }
    plat::TrackBar& VolumeSlider() { return *m_pSliderVolume; }
    media::Player& Graph() { return m_graph; }
    media::VideoWindow* VideoWindow() { return m_pPlayer.get(); }
    std::string TimeText() const;
    std::string ContentText() const;

    CStaticTrans* m_pStTime { nullptr };    // control 1130, owned by m_stTime
    CStaticTrans* m_pStContent { nullptr }; // control 1131
    int m_nCurSection { 1 };
    int m_nSectionCount { 0 };
    int m_nJumpSection { 1 };
    CButtonST* m_pBtnPrev { nullptr };
    CButtonST* m_pBtnNext { nullptr };
    CButtonST* m_pBtnTurn { nullptr };
    CButtonST* m_pBtnReturn { nullptr };
    CButtonST* m_pBtnPlay { nullptr };
    CButtonST* m_pBtnPause { nullptr };
    CButtonST* m_pBtnStop { nullptr };
    int m_bPlaying { 0 };
    int m_bOpened { 0 };
    int m_bAutoNext { 0 };
    uintptr_t m_nTimer { 0 };
    CVideo* m_pCurVideo { nullptr };
    std::vector<CVideo*> m_arrVideo;
    int64_t m_llDuration { 0 }; // 100-nanosecond units
    plat::ImageRef m_bmpBack;
    bool m_bBackRead { false };
    int m_nGraphState { 0 };    // 0 stopped, 1 paused, 2 running

protected:
    bool on_init_dialog() override;
    void on_ok() override { }
    void on_cancel() override { }
    bool pre_translate_message(plat::Message& msg) override;
    intptr_t window_proc(uint32_t msg, uintptr_t wparam, intptr_t lparam) override;

private:
    // Adds a finished play interval of the current section to its time used and writes its
    // tb_op_video row; nothing unless both its play start and play end are set.
    void RecordInterval();
    // A file that cannot be played or stopped decoding: the detail to the session log, what
    // played of it recorded, the graph released, and the learner told once, naming the file.
    void ReportUnplayable(const std::string& strName, const std::string& strDetail);
    // Closes the graph as it stands (asked to change state first or not), detached from this
    // window and its video panel.
    void CloseGraph();
    void StartProgressTimer();
    void CreateButtons();
    // The order Tab takes through the pane: the picture, then the panel from the top.
    void SetTabOrder();
    bool OnEraseBkgnd(plat::DC& dc);
    // Lays the picture and the panel's controls out in the pane's height (see kFullHeight).
    void LayOut();
    // The height of the band the panel leaves out: 0 in a pane of the full height.
    int PanelCut() const;

    std::unique_ptr<CStaticTrans> m_stTime;
    std::unique_ptr<CStaticTrans> m_stContent;
    plat::TrackBar* m_pSliderPosition { nullptr }; // made by the dialog from the template
    plat::TrackBar* m_pSliderVolume { nullptr };
    // The graph outlives the video area that shows its pictures.
    media::Player m_graph;
    std::unique_ptr<media::VideoWindow> m_pPlayer;
    std::vector<std::unique_ptr<CButtonST>> m_arrButtons;
    bool m_bFirstScroll { true };
    int m_nKeptState { 0 };
    // Every control of the panel at its place in a pane of the full height (client coordinates).
    std::vector<std::pair<plat::Hwnd, plat::Rect>> m_arrPlaces;
};
