#pragma once
// The exercise list: the catalogue's questions of one chapter (or of all), narrowed by status and
// by a keyword, written as the page ".exer.htm" and shown in the main window's list pane. A row
// click picks the start row; the start button hands the listed questions to the exercise player.
#include "shell/CDHtmlDialog.h"

#include <optional>
#include <string>
#include <vector>

class CTM;

class CExerDlg : public CDHtmlDialog {
public:
    explicit CExerDlg(plat::Window* pParent);
    ~CExerDlg() override;

    int OnInitDialog() override;
    void DoDataExchange(html::Exchange& dx) override;

    // Reads the page's filter, keyword and start row, writes ".exer.htm" for the chapter (0: all)
    // and shows it.
    void BuildListPage(int nChapter);
    // The page text for the current members; fills m_arrTM with the listed records in row order.
    // A listed record without a knowledge point gives no page and an empty m_arrTM.
    std::optional<std::string> BuildListHtml();
    // The three tests a record must pass to be listed.
    static bool IsListed(const CTM& tm, int nChapter, const std::string& strMatch, int nFilter);

    int OnFilter(html::Element* pElement);
    int OnButtonSearch(html::Element* pElement);
    int OnStartExercise(html::Element* pElement);
    int OnHelpPage(html::Element* pElement);

    std::vector<CTM*> m_arrTM;
    int m_nStart { -1 };
    int m_nChapter { 0 };
    std::string m_strSeq;
    int m_nFilter { 0 };
    std::string m_strMatch;

protected:
    void on_ok() override { }
    void on_cancel() override { }
};
