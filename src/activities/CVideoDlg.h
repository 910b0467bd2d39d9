#pragma once
// The video list: the lesson videos ("sections") of one chapter, or of all, with their length, how
// far the learner got and a status icon, written as the page ".video.htm" and shown in the main
// window's list pane. A row click picks the start section; the start button hands the listed
// sections to the video player.
#include "shell/CDHtmlDialog.h"

#include <string>
#include <vector>

class CVideo;

class CVideoDlg : public CDHtmlDialog {
public:
    static constexpr int IDD = 107;

    explicit CVideoDlg(plat::Window* pParent);
    ~CVideoDlg() override;

    int OnInitDialog() override;
    void DoDataExchange(html::Exchange& dx) override;
    bool ShowContextMenu() override { return true; }

    // Writes ".video.htm" for the chapter (0: all) and shows it; -1 when the file cannot be made.
    int BuildListPage(int nChapter);
    // The page text for a chapter.
    std::string BuildListHtml(int nChapter) const;
    // The videos listed for a chapter, in catalogue order (none without a subject).
    std::vector<CVideo*> ListedVideos(int nChapter) const;
    // The number column: the part of the file name between its first and its last ".".
    static std::string SectionNumber(const std::string& strFileName);
    // Fills the player's play list and starts it; 1 when the list is empty, else 0.
    int StartPlaylist();

    int OnStartVideo(html::Element* pElement);
    int OnHelpPage(html::Element* pElement);

    int m_nStartSection { 1 };
    int m_nChapter { 0 };
    std::string m_strSeq;

protected:
    intptr_t window_proc(uint32_t msg, uintptr_t wparam, intptr_t lparam) override;
    // Enter and Esc never close the pane.
    void on_ok() override { }
    void on_cancel() override { }

private:
    bool m_bListMade { false };
};
