#pragma once
// The review list: every question the learner has started but not completed (status -1), of
// every subject and chapter, written as the page ".error.htm" and shown full width in the main
// window. The start button replays the listed questions in the exercise player, which comes back
// here (and rebuilds the list) when the learner stops.
#include "shell/CDHtmlDialog.h"

#include <string>
#include <vector>

class CTM;

class CErrorDlg : public CDHtmlDialog {
public:
    static constexpr int IDD = 122;

    explicit CErrorDlg(plat::Window* pParent);
    ~CErrorDlg() override;

    int OnInitDialog() override;
    void DoDataExchange(html::Exchange& dx) override;

    // Writes ".error.htm" from the records of status -1 and shows it. When the file cannot be
    // written the pane keeps its page and m_arrTM its records.
    void BuildListPage();
    // The page text; `listed` receives the records in row order.
    std::string BuildListHtml(std::vector<CTM*>& listed) const;

    int OnStartReview(html::Element* pElement);
    int OnHelpPage(html::Element* pElement);

    std::vector<CTM*> m_arrTM; // the catalogue's records, not owned
    std::string m_strSeq { "1" };

protected:
    // Enter and Esc never close the pane.
    void on_ok() override { }
    void on_cancel() override { }
};
