// Building a question: the factory, the pack, the frame script, the frame windows and the
// pictures; the demonstration script; the two writers and loaders nothing calls.
#include "engine/CFrameMgr.h"

#include "core/CDBImage.h"
#include "core/CExtractFiles.h"
#include "core/CKM.h"
#include "core/CTM.h"
#include "core/FailureBox.h"
#include "core/FailureText.h"
#include "core/Globals.h"
#include "core/ProgramFolder.h"
#include "engine/CCourseScript.h"
#include "engine/CDemoScript.h"
#include "engine/CFigure.h"
#include "engine/CFinishDlg.h"
#include "engine/CFrame.h"
#include "engine/CFrameInfo.h"
#include "engine/CHelpLine.h"
#include "engine/CPictureQueue.h"
#include "engine/CQuestionCallback.h"
#include "engine/CQuestionFactory.h"
#include "engine/CRecEvent.h"
#include "platform/base/codepage.h"
#include "platform/base/files.h"
#include "platform/controls/msgbox.h"
#include "platform/runtime/runtime.h"

#include <cstdio>
#include <map>

CFrameMgr* CreateQuestion(plat::Window* pOwner, int x, int y, int bShowHelp, int nID)
{
    QuestionConstructor pfnCreate = FindQuestionClass(nID);
    if (!pfnCreate)
        return nullptr;
    CFrameMgr* q = pfnCreate();
    if (!q)
        return nullptr;
    // Before anything else: frame data, windows and the pack reader register with the live question.
    CFrameMgr::SetLiveQuestion(q);
    bool deleted = false;
    {
        CQuestionCallback guard(q);
        q->m_nID = nID;
        q->m_pOwner = pOwner;
        q->m_nFrameX = x;
        q->m_nFrameY = y;
        q->SetShowHelp(bShowHelp);
        for (CTM* tm : g_questionList)
            if (tm && tm->m_nTmId == nID) {
                q->m_pTM = tm;
                break;
            }
        q->m_strID = std::to_string(nID);
        q->ExtractQuestionPack();
        // A box about the pack runs a loop of its own: a question taken down meanwhile (the exam
        // ended, another question chosen) builds nothing more, since what it made now would
        // belong to no question.
        if (!q->IsDeletePending()) {
            q->m_nFrameCount = 0;
            q->ReadFrameScript();
            q->CreateFrameWindows();
        }
        deleted = q->IsDeletePending();
    }
    return deleted ? nullptr : q;
}

void CFrameMgr::ExtractQuestionPack()
{
    // The scripts of the previous question must not stand in for a pack that cannot be read.
    plat::remove_file(ProgramFolder::WorkFilePath(".course.dat"));
    plat::remove_file(ProgramFolder::WorkFilePath(".slide.scr"));

    char rel[64];
    std::snprintf(rel, sizeof rel, "dat/tmdb/%d.dat", m_nID);
    std::string path = Globals::AppFilePath(rel);
    auto found = plat::resolve_path(path);
    if (!found) {
        plat::message_box(plat::kNoWindow, path + " 不存在，请与技术支持联系！");
        return;
    }
    // Something else under the pack's name (a folder) is there, but is no pack.
    if (!plat::file_exists(*found)) {
        plat::message_box(plat::kNoWindow, FailureText::PackNotAFile(*found, plat::folder_exists(*found)));
        return;
    }
    path = *found;
    CExtractFiles extract(path);
    std::vector<FileInfo> list;
    if (!extract.ReadFileList(list)) {
        FailureBox::SayOnce("extract " + path, "读取文件列表失败，请与技术支持联系！\n" + path, "question pack " + path + ": file list cannot be read");
        return;
    }
    extract.m_nMode = 0;
    // The pictures are only checked here; their bytes go to the decoding queue, which starts once
    // the frame script has said which frame needs which picture.
    extract.m_bDecodeLater = true;
    m_pPictureQueue = std::make_unique<CPictureQueue>();
    extract.m_fnAddQuestionPicture = [this](std::unique_ptr<CDBImage> record) {
        if (!record)
            return;
        m_pPictureQueue->Add(record->m_strName, std::move(record->m_hData), record->m_hBitmap);
        record->m_hData = {};
        record->m_bHasData = false;
        m_mapPictures[record->m_strName] = record.get();
        m_arrPictures.push_back(std::move(record));
    };
    // A damaged pack is said once a run, with its file; a script the extractor could not read or
    // write was said already, with its file.
    if (!extract.ExtractAll(list, "notused") && !extract.m_bFailureSaid)
        FailureBox::SayOnce("extract " + path, "Extra files error .\n" + path, "question pack " + path + " cannot be extracted");
}

plat::ImageRef CFrameMgr::GetSharePicture(std::string_view strName)
{
    std::string key = plat::ascii_lower(strName);
    if (auto it = m_mapPictures.find(key); it != m_mapPictures.end() && it->second) {
        CDBImage* record = it->second;
        if (!record->m_hBitmap && m_pPictureQueue)
            record->m_hBitmap = m_pPictureQueue->Get(key);
        return record->m_hBitmap;
    }
    CKM* subject = PictureSubject();
    return subject ? subject->GetImage("share\\" + key) : nullptr;
}

void CFrameMgr::ReadFrameScript()
{
    CCourseScript script = CCourseScript::Load(ProgramFolder::WorkFilePath(".course.dat"));
    // The pictures found while reading are kept for the window builder.
    std::map<std::string, plat::ImageRef> found;
    auto HasPicture = [&](const std::string& name) {
        // The question's own pictures were checked when the pack was read; they are decoded later.
        if (auto it = m_mapPictures.find(plat::ascii_lower(name)); it != m_mapPictures.end() && it->second)
            return it->second->m_hBitmap || it->second->m_size != plat::Size {};
        plat::ImageRef img = GetSharePicture(name);
        if (img)
            found[name] = img;
        return img != nullptr;
    };
    CCourseFrame stopped;
    std::vector<CCourseFrame> frames = script.ReadFrames(HasPicture, &stopped);
    for (CCourseFrame& f : frames) {
        auto* info = new CFrameInfo();
        info->m_nFrame = f.m_nFrame;
        info->m_strBkPicture = f.m_strBkPicture;
        info->m_imgBk = found[f.m_strBkPicture];
        info->m_ptBk = f.m_ptBk;
        info->m_strOverlayPicture = f.m_strOverlayPicture;
        info->m_ptOverlay = f.m_ptOverlay;
        ++m_nFrameCount;
        info->m_strFocus = f.m_strFocus;
        info->m_helpInfo.m_nX = f.m_nX;
        info->m_helpInfo.m_nY = f.m_nY;
        info->m_helpInfo.m_nWidth = f.m_nWidth;
        info->m_helpInfo.m_nHeight = f.m_nHeight;
        info->m_helpInfo.m_nTrans = f.m_nTrans;
        for (CCourseLine& l : f.m_arrLines) {
            auto* line = new CHelpLine();
            line->m_crColor = l.m_crColor;
            line->m_strText = std::move(l.m_strText);
            info->m_helpInfo.m_arrLines.push_back(line);
        }
        m_arrFrames.push_back(info);
    }
    // The workers decode the pictures in the order the frames show them; they start once frame 1's
    // are decoded (see CreateFrameWindows), which the window builder does itself right away:
    // waiting on a worker that has not got a core yet would only add to the time before frame 1.
    if (m_pPictureQueue) {
        std::vector<std::string> order;
        for (CFrameInfo* info : m_arrFrames) {
            order.push_back(plat::ascii_lower(info->m_strBkPicture));
            if (!info->m_strOverlayPicture.empty())
                order.push_back(plat::ascii_lower(info->m_strOverlayPicture));
        }
        m_pPictureQueue->SetOrder(order);
    }
    // The frame that ended the reading stays with the question without being a frame.
    if (stopped.m_nFrame > 0) {
        auto* info = new CFrameInfo();
        info->m_nFrame = stopped.m_nFrame;
        info->m_strBkPicture = stopped.m_strBkPicture;
    }
}

void CFrameMgr::CreateFrameWindows()
{
    constexpr uint32_t kKeepZ = plat::SWP_NOSIZE | plat::SWP_NOZORDER | plat::SWP_NOACTIVATE;
    for (size_t i = 0; i < m_arrFrames.size(); ++i) {
        CFrameInfo* info = m_arrFrames[i];
        auto* pFrame = new CFrame(m_pOwner.get());
        info->m_pFrame = pFrame;
        pFrame->m_pFrameInfo = info;
        pFrame->m_pFrameMgr = this;
        pFrame->Create(CFrame::kTemplate, m_pOwner.get());
        // The frame on show is a stop of the player's Tab, where it shows an outline.
        plat::set_style(pFrame->hwnd(), plat::get_style(pFrame->hwnd()) | plat::WS_TABSTOP);
        // Frame 1 waits for its pictures; the others take them now if they are decoded already,
        // else when they are first shown.
        AttachFramePictures(info, i == 0);
        if (i == 0 && m_pPictureQueue)
            m_pPictureQueue->Start(CPictureQueue::DefaultThreads());
        pFrame->FitToBkBitmap();
        plat::show_window(pFrame->hwnd(), plat::SW_HIDE);
        plat::set_window_pos(pFrame->hwnd(), plat::HWND_TOP, m_nFrameX, m_nFrameY, 0, 0, kKeepZ);
        plat::set_font(pFrame->hwnd(), g_pSharedFont, true);

        if (i + 1 == m_arrFrames.size()) {
            auto* pFinish = new CFinishDlg();
            pFrame->m_pFinishDlg = pFinish;
            pFinish->Create(CFrame::kTemplate, pFrame);
            plat::set_window_pos(pFinish->hwnd(), plat::HWND_TOP, 200, 200, 400, 100,
                plat::SWP_NOZORDER | plat::SWP_NOACTIVATE);
            CKM* subject = PictureSubject();
            pFinish->SetBkBitmap(subject ? subject->GetImage("share\\bk_finish.jpg") : nullptr, 1, 1, 0, 0);
            pFinish->FitToBkBitmap();
            plat::show_window(pFinish->hwnd(), plat::SW_HIDE);
            pFrame->m_arrChildren.push_back(pFinish);
        }

        for (CFocusItem& item : ParseFocusItems(info->m_strFocus)) {
            auto* fig = new CFigure();
            fig->m_crColor = item.m_crColor;
            fig->m_nKind = item.m_nKind;
            fig->m_rect = item.m_rect;
            fig->m_pPoints = std::move(item.m_arrPoints);
            fig->m_nPoints = int(fig->m_pPoints.size());
            pFrame->m_arrFigures.push_back(fig);
        }
    }

    {
        CQuestionCallback guard(this);
        SetupFrame(0);
    }
    for (CFrameInfo* info : m_arrFrames) {
        info->m_bSetUp = 0;
        if (info->m_pFrame)
            info->m_pFrame->RepositionChildren();
    }
    Globals::loadTMMethodStatus(m_nID);
}

void CFrameMgr::AttachFramePictures(CFrameInfo* info, bool bWait)
{
    CFrame* pFrame = info->m_pFrame;
    if (!pFrame)
        return;
    auto Ready = [&](const std::string& name) {
        auto it = m_mapPictures.find(plat::ascii_lower(name));
        return it == m_mapPictures.end() || !it->second || it->second->m_hBitmap || !m_pPictureQueue
            || m_pPictureQueue->IsReady(it->first);
    };
    bool ready = Ready(info->m_strBkPicture) && (info->m_strOverlayPicture.empty() || Ready(info->m_strOverlayPicture));
    auto Size = [&](const std::string& name) {
        auto it = m_mapPictures.find(plat::ascii_lower(name));
        return it != m_mapPictures.end() && it->second ? it->second->m_size : plat::Size {};
    };
    if (!bWait && !ready) {
        pFrame->SetPendingBkSize(Size(info->m_strBkPicture));
        if (!info->m_strOverlayPicture.empty())
            pFrame->SetPendingOverlay(Size(info->m_strOverlayPicture), info->m_ptOverlay.x, info->m_ptOverlay.y);
        info->m_bPicturesPending = true;
        return;
    }
    // A window that is not on the screen yet needs no repaint.
    int bRedraw = plat::is_window_visible(pFrame->hwnd()) ? 1 : 0;
    plat::ImageRef bk = info->m_imgBk ? info->m_imgBk : GetSharePicture(info->m_strBkPicture);
    pFrame->SetBkBitmap(bk, 1, bRedraw, info->m_ptBk.x, info->m_ptBk.y);
    // A picture whose data turned out damaged leaves the frame the size its header gave.
    if (!bk)
        pFrame->SetPendingBkSize(Size(info->m_strBkPicture));
    if (!info->m_strOverlayPicture.empty())
        pFrame->SetOverlayBitmap(GetSharePicture(info->m_strOverlayPicture), info->m_ptOverlay.x,
            info->m_ptOverlay.y, bRedraw);
    info->m_bPicturesPending = false;
}

void CFrameMgr::ReleaseImages()
{
    // The workers stop before the pictures they decode for go.
    m_pPictureQueue.reset();
    m_arrPictures.clear();
    m_mapPictures.clear();
    // The shared pictures were handed out by the current subject, so that is where they go back.
    if (CKM* subject = PictureSubject())
        subject->ReleaseDecodedImages();
}

void CFrameMgr::LoadDemoScript()
{
    auto bytes = plat::read_file(ProgramFolder::WorkFilePath(".slide.scr"), CDemoScript::kMaxFileBytes);
    if (!bytes)
        return;
    auto steps = CDemoScript::Parse(*bytes, [](const std::string& text) { plat::message_box(plat::kNoWindow, text); });
    for (auto& step : steps)
        m_arrDemoEvents.push_back(std::move(step));
}
