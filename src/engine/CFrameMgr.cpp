// The question object's life: construction with the shared font, registration of what it owns,
// deletion (deferred while a callback of it runs), and the small operations of the players.
#include "engine/CFrameMgr.h"

#include "core/CDBImage.h"
#include "core/CTM.h"
#include "core/Globals.h"
#include "engine/CFrame.h"
#include "engine/CFrameInfo.h"
#include "engine/CHelpLine.h"
#include "engine/CPictureQueue.h"
#include "engine/CRecEvent.h"
#include "engine/EngineWindowKinds.h"
#include "platform/controls/msgbox.h"
#include "platform/runtime/runtime.h"

#include <algorithm>
#include <unordered_set>

namespace {
// The live question; g_pCurrentQuestion is its read-only name.
CFrameMgr* s_pLiveQuestion = nullptr;
uint64_t s_nLastSerial = 0;

// Every question object alive, pending deletions included.
std::unordered_set<CFrameMgr*>& LiveQuestions()
{
    static std::unordered_set<CFrameMgr*> questions;
    return questions;
}
} // namespace

constinit CFrameMgr* const& g_pCurrentQuestion = s_pLiveQuestion;
CFrame* g_pCurrentFrame = nullptr;
plat::FontRef g_pSharedFont;

CFrameMgr::CFrameMgr()
    : m_nSerial(++s_nLastSerial)
{
    LiveQuestions().insert(this);
    Globals::m_pfnLiveMethodMarks = [] { return static_cast<CMethodMarks*>(g_pCurrentQuestion); };
    Globals::m_pfnNextQuestionFrame = [] {
        if (g_pCurrentQuestion)
            g_pCurrentQuestion->NextFrame();
    };
    m_pFont = plat::Font::create("宋体", 12, 300);
    g_pSharedFont = m_pFont;
    if (!m_pFont)
        plat::message_box(plat::kNoWindow, "字体创建失败");
}

CFrameMgr::~CFrameMgr()
{
    m_bDestroying = true;
    // 1. The shared font goes, unless a newer question (this one's deletion was deferred) uses it.
    if (!g_pCurrentQuestion || g_pCurrentQuestion == this)
        g_pSharedFont = nullptr;
    m_pFont.reset();
    if (g_pCurrentQuestion == this)
        SetLiveQuestion(nullptr);
    if (g_pCurrentFrame && g_pCurrentFrame->m_pFrameMgr == this)
        g_pCurrentFrame = nullptr;

    // 2. Windows, in registration order. A child that went with its parent has no window left;
    // its object is still deleted.
    std::vector<plat::Window*> controls = std::move(m_arrControls);
    m_arrControls.clear();
    for (plat::Window* w : controls)
        w->destroy_window();
    for (plat::Window* w : controls)
        delete w;

    // 3. Data objects, in registration order.
    std::vector<CObject*> objects = std::move(m_arrObjects);
    m_arrObjects.clear();
    for (CObject* o : objects) {
        // Only a destructor declared noexcept(false) can throw here (none is): it is reported, and the rest still go.
        try {
            delete o;
        } catch (const std::exception& e) {
            plat::message_box(plat::kNoWindow, e.what());
        }
    }
    m_arrFrames.clear();

    // 4. Pictures.
    ReleaseImages();

    // 5. Demonstration steps, from the last to the first.
    while (!m_arrDemoEvents.empty())
        m_arrDemoEvents.pop_back();

    LiveQuestions().erase(this);
}

void CFrameMgr::SetupFrame(int)
{
}

void CFrameMgr::SetOwner(plat::Window* pOwner)
{
    m_pOwner = pOwner;
}

void CFrameMgr::SetShowHelp(int bShowHelp)
{
    m_bShowHelp = bShowHelp;
}

int CFrameMgr::GetShowHelp() const
{
    return m_bShowHelp;
}

void CFrameMgr::SetTM(CTM* pTM)
{
    m_pTM = pTM;
}

void CFrameMgr::RepositionCurrentFrame(int, int)
{
    if (CFrame* pFrame = GetCurrentFrameWnd())
        pFrame->RepositionChildren();
}

CFrame* CFrameMgr::GetCurrentFrameWnd() const
{
    CFrameInfo* info = FrameInfo(m_nCurFrame);
    return info ? info->m_pFrame : nullptr;
}

CFrameInfo* CFrameMgr::FrameInfo(int nFrame) const
{
    if (nFrame < 1 || nFrame > int(m_arrFrames.size()))
        return nullptr;
    return m_arrFrames[size_t(nFrame - 1)];
}

// --- Registration --------------------------------------------------------------------------------

CFrameMgr* CFrameMgr::RegisterControl(plat::Window* pWnd)
{
    CFrameMgr* q = g_pCurrentQuestion;
    if (!q || !pWnd || q->m_bDestroying)
        return nullptr;
    q->m_arrControls.push_back(pWnd);
    return q;
}

CFrameMgr* CFrameMgr::RegisterObject(CObject* pObject)
{
    CFrameMgr* q = g_pCurrentQuestion;
    if (!q || !pObject || q->m_bDestroying)
        return nullptr;
    q->m_arrObjects.push_back(pObject);
    return q;
}

void CFrameMgr::UnregisterControl(plat::Window* pWnd)
{
    for (CFrameMgr* q : LiveQuestions()) {
        if (q->m_bDestroying)
            continue;
        auto& v = q->m_arrControls;
        v.erase(std::remove(v.begin(), v.end(), pWnd), v.end());
    }
}

// --- Deletion ------------------------------------------------------------------------------------

void CFrameMgr::DestroyWindows()
{
    for (plat::Window* w : m_arrControls)
        w->destroy_window();
}

void CFrameMgr::SetLiveQuestion(CFrameMgr* pQuestion)
{
    s_pLiveQuestion = pQuestion;
}

void CFrameMgr::EndLiveQuestion()
{
    if (CFrameMgr* q = g_pCurrentQuestion)
        DeleteQuestion(q);
    SetLiveQuestion(nullptr);
    g_pCurrentFrame = nullptr;
}

void CFrameMgr::DeleteQuestion(CFrameMgr* pQuestion)
{
    if (!pQuestion || !LiveQuestions().count(pQuestion) || pQuestion->m_bDestroying)
        return;
    if (g_pCurrentQuestion == pQuestion)
        SetLiveQuestion(nullptr);
    if (g_pCurrentFrame && g_pCurrentFrame->m_pFrameMgr == pQuestion)
        g_pCurrentFrame = nullptr;
    // Nothing more is decoded for a question that is going; a callback still running gets its
    // pictures decoded on the spot.
    if (pQuestion->m_pPictureQueue)
        pQuestion->m_pPictureQueue->Cancel();
    if (pQuestion->m_nCallbackDepth > 0) {
        // A callback of the question is on the stack (inside a nested loop): its objects stay
        // valid until it returns, but nothing of the question stays on the screen.
        pQuestion->m_bDeletePending = true;
        pQuestion->DestroyWindows();
        return;
    }
    delete pQuestion;
}

// A hidden window whose only message deletes a question. Posted to, it runs after the message in
// whose handling the question's last callback returned, when no window of the question is inside
// its window procedure any more.
class CQuestionReaper : public plat::Window {
public:
    static constexpr uint32_t kReap = plat::WM_APP + 0x3E0;

    explicit CQuestionReaper(CFrameMgr* pQuestion)
        : m_pQuestion(pQuestion)
    {
    }

    intptr_t window_proc(uint32_t msg, uintptr_t wparam, intptr_t lparam) override
    {
        if (msg == kReap) {
            destroy_window(); // the question goes in post_nc_destroy
            return 0;
        }
        return plat::Window::window_proc(msg, wparam, lparam);
    }

    void post_nc_destroy() override
    {
        CFrameMgr* q = m_pQuestion;
        delete this;
        Reap(q);
    }

    static void Reap(CFrameMgr* q)
    {
        if (!LiveQuestions().count(q) || q->m_bDestroying)
            return;
        q->m_bDeleteScheduled = false;
        // A callback that began meanwhile schedules the deletion again when it returns.
        if (q->m_nCallbackDepth == 0)
            delete q;
    }

private:
    CFrameMgr* m_pQuestion;
};

void CFrameMgr::DeleteAfterDispatch(CFrameMgr* pQuestion)
{
    if (!pQuestion || !pQuestion->m_bDeletePending || pQuestion->m_bDeleteScheduled)
        return;
    pQuestion->m_bDeleteScheduled = true;
    auto* reaper = new CQuestionReaper(pQuestion);
    plat::CreateParams p(engine_window_kind::kQuestionReaper);
    p.handler = reaper;
    p.style = plat::WS_POPUP;
    p.text = "QuestionReaper";
    if (!plat::create_window(p)) {
        // No runtime to wait for: nothing can be inside a window procedure.
        delete reaper;
        CQuestionReaper::Reap(pQuestion);
        return;
    }
    if (!plat::post_message(reaper->hwnd(), CQuestionReaper::kReap))
        reaper->destroy_window();
}

// --- Method marks --------------------------------------------------------------------------------

int CFrameMgr::GetFrameCount() const
{
    return int(m_arrFrames.size());
}

int CFrameMgr::GetHintLineCount(int nFrame) const
{
    CFrameInfo* info = FrameInfo(nFrame);
    return info ? int(info->m_helpInfo.m_arrLines.size()) : 0;
}

namespace {
CHelpLine* LineOf(const CFrameMgr& q, int nFrame, int nLine)
{
    if (nLine < 1 || nLine > q.GetHintLineCount(nFrame))
        return nullptr;
    return q.m_arrFrames[size_t(nFrame - 1)]->m_helpInfo.m_arrLines[size_t(nLine - 1)];
}
} // namespace

bool CFrameMgr::IsMethodUsed(int nFrame, int nLine) const
{
    CHelpLine* line = LineOf(*this, nFrame, nLine);
    return line && line->m_bUsed;
}

bool CFrameMgr::IsMethodSaved(int nFrame, int nLine) const
{
    CHelpLine* line = LineOf(*this, nFrame, nLine);
    return line && line->m_bSaved;
}

void CFrameMgr::SetMethodUsed(int nFrame, int nLine, bool bUsed)
{
    if (CHelpLine* line = LineOf(*this, nFrame, nLine))
        line->m_bUsed = bUsed;
}

void CFrameMgr::SetMethodSaved(int nFrame, int nLine, bool bSaved)
{
    if (CHelpLine* line = LineOf(*this, nFrame, nLine))
        line->m_bSaved = bSaved;
}

CKM* CFrameMgr::PictureSubject()
{
    return g_pCurrentSubject;
}
