#pragma once
// The question object: the base class of every question class CTM1001..CTM1400. One object stands
// for one open question: its frames, the frame windows and every other window and data object built
// for it, its own pictures, its demonstration steps, the frame on screen, the players' flags, the
// attempt's times and the question class's key hook.
//
// Exactly one question is live at a time (g_pCurrentQuestion). Everything that belongs to it reaches
// it through that pointer: the question classes' callbacks, the windows and data objects that
// register themselves, the pack reader that fills its picture map, and the key routing.
//
// A question is never deleted while one of its callbacks is running: DeleteQuestion takes its
// windows off the screen at once and deletes the object when the last callback has returned and
// the message that ran it has been handled.
#include "core/CMethodMarks.h"
#include "engine/CObject.h"
#include "platform/draw/font.h"
#include "platform/draw/image.h"
#include "platform/runtime/window.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CDBImage;
class CFrame;
class CFrameInfo;
class CPictureQueue;
class CRecEvent;
class CTM;

namespace plat {
class Window;
}

class CFrameMgr : public CObject, public CMethodMarks {
public:
    using KeyHook = int (*)(int nVirtKey, int, int);

    // Creates the shared font g_pSharedFont ("宋体", 12 px, weight 300); a failure is reported with
    // a message box and the construction goes on.
    CFrameMgr();
    // Windows first (in registration order), then data objects, then pictures, then the
    // demonstration steps (last to first).
    ~CFrameMgr() override;

    // The question class builds frame n here; the engine calls it with 0 once the frame windows
    // exist and with n the first time frame n is shown. Empty in the base.
    virtual void SetupFrame(int n);

    void SetOwner(plat::Window* pOwner);
    void SetShowHelp(int bShowHelp);
    // Kept with the question's published operations, though nothing reads the flag back this way.
    int GetShowHelp() const;
    // Kept with the question's published operations; the exam player sets m_pTM itself.
    void SetTM(CTM* pTM);
    // Re-places the popups of the current frame window after the main window moved (x, y unused).
    void RepositionCurrentFrame(int x, int y);
    // The current frame's window, or null.
    CFrame* GetCurrentFrameWnd() const;

    // Frame switching and the question's status.
    void GoToFrame(int n);
    void StartQuestion();
    void NextFrame();
    void PrevFrame();
    // NextFrame on g_pCurrentQuestion, whatever object it is called on; always 0.
    static int AdvanceCurrentQuestion();

    // Records that method nMethod of frame nFrame was used. 0 in a demonstration, otherwise 1.
    int SaveMethod(int nFrame, int nMethod);

    // Building (see CreateQuestion).
    void ExtractQuestionPack();
    void ReadFrameScript();
    void CreateFrameWindows();
    // The question's own picture of that name (lower-cased), else the subject's "share\" picture,
    // else null. The question's own pictures are decoded on worker threads from the time the pack
    // is read; asking for one that is not decoded yet waits for it (or decodes it here).
    plat::ImageRef GetSharePicture(std::string_view strName);
    void ReleaseImages();

    // Appends the steps of ".slide.scr" in the page folder to m_arrDemoEvents (without emptying it).
    // Unknown keywords are reported with a message box each.
    void LoadDemoScript();

    // Registration of the windows and data objects that the question owns. Without a live question
    // nothing is registered and the caller keeps ownership. Returns the question or null.
    static CFrameMgr* RegisterControl(plat::Window* pWnd);
    static CFrameMgr* RegisterObject(CObject* pObject);
    // Takes a window out of the list again (a window deleted early by its owner).
    static void UnregisterControl(plat::Window* pWnd);

    // Deletes a question now, or as soon as none of its callbacks is running. The question's windows
    // leave the screen at once. Clears g_pCurrentQuestion and g_pCurrentFrame when they are its.
    static void DeleteQuestion(CFrameMgr* pQuestion);
    // The live question (g_pCurrentQuestion) is set and cleared here and nowhere else: pQuestion
    // becomes live, or (null) none is.
    static void SetLiveQuestion(CFrameMgr* pQuestion);
    // Ends the live question as it stands (a player records it first): deletes it, and leaves no
    // question live and no frame current.
    static void EndLiveQuestion();
    bool IsDeletePending() const { return m_bDeletePending; }
    // A number that names this question object for the whole run (never reused).
    uint64_t GetSerial() const { return m_nSerial; }

    // Marks of the hint lines, for the method-state loader and saver.
    int GetFrameCount() const override;
    int GetHintLineCount(int nFrame) const override;
    bool IsMethodUsed(int nFrame, int nLine) const override;
    bool IsMethodSaved(int nFrame, int nLine) const override;
    void SetMethodUsed(int nFrame, int nLine, bool bUsed) override;
    void SetMethodSaved(int nFrame, int nLine, bool bSaved) override;

    std::string m_strID;
    int m_nID { 0 };
    int m_nFrameCount { 0 };
    CTM* m_pTM { nullptr }; // not owned; null when the catalogue has no record of the number
    int m_bExam { 0 };
    std::map<std::string, CDBImage*> m_mapPictures;       // lower-case name to picture
    std::vector<std::unique_ptr<CDBImage>> m_arrPictures; // the same pictures; owned
    // Decodes the question's own pictures off the UI thread (see CPictureQueue.h); cancelled and
    // joined when the question is deleted.
    std::unique_ptr<CPictureQueue> m_pPictureQueue;
    std::vector<std::unique_ptr<CRecEvent>> m_arrDemoEvents;
    int m_bDemo { 0 };
    int m_nCurFrame { 0 };                 // 1-based; 0 before the first frame is shown
    std::vector<CFrameInfo*> m_arrFrames;  // frame n is entry n-1; owned through m_arrObjects
    std::vector<CObject*> m_arrObjects;    // owned
    std::vector<plat::Window*> m_arrControls; // owned
    // The player, parent of the frame windows. A question waiting to be deleted can outlive it.
    plat::WindowRef<plat::Window> m_pOwner;
    int m_nFrameX { 0 };
    int m_nFrameY { 0 };
    int m_bShowHelp { 0 };
    // When the question was started (the wall clock's date, and the monotonic time its length is
    // measured from) and when it ended (its start plus that length).
    int64_t m_tStart { 0 };
    uint64_t m_nStartMs { 0 };
    int64_t m_tEnd { 0 };
    int m_bAutoHelp { 0 };
    KeyHook m_pfnKeyHook { nullptr };
    // Set when a control 1111 of a hint window reports a change; no hint window has one.
    int m_bHintEdited { 0 };

private:
    friend class CQuestionCallback;
    friend class CQuestionReaper;
    // The last callback of a question waiting for deletion has returned: the question goes once the
    // message that ran the callback has been handled, since the window that called it is still
    // inside its window procedure.
    static void DeleteAfterDispatch(CFrameMgr* pQuestion);
    CFrameInfo* FrameInfo(int nFrame) const;
    void LeaveFrame(CFrame* pFrame);
    void ShowAutomaticHint(CFrame* pFrame, int n);
    // Gives the frame after n its pixels once what is painted now is on the screen.
    void PrepareFrameAfter(int n);
    void UpdateStatus(int n);
    void DestroyWindows();
    // Gives a frame window its pictures, waiting for them when bWait; otherwise a frame whose
    // pictures are not decoded yet gets only its size, and the pictures when it is first shown.
    void AttachFramePictures(CFrameInfo* info, bool bWait);
    // The subject whose picture store handed out the shared pictures.
    static class CKM* PictureSubject();

    plat::FontRef m_pFont;
    uint64_t m_nSerial { 0 };
    int m_nCallbackDepth { 0 };
    bool m_bDeletePending { false };
    bool m_bDeleteScheduled { false };
    bool m_bDestroying { false };
};

// The live question, or null: readable everywhere, set only by CFrameMgr::SetLiveQuestion and
// EndLiveQuestion (and cleared when the live question is deleted).
extern CFrameMgr* const& g_pCurrentQuestion;
extern CFrame* g_pCurrentFrame;
extern plat::FontRef g_pSharedFont;

// Builds the question of number nID (see CQuestionFactory.h).
CFrameMgr* CreateQuestion(plat::Window* pOwner, int x, int y, int bShowHelp, int nID);
