#pragma once
// The interpreter of the question scripts: the base of every scripted question class CTM<n>. A class
// hands it its constant table (ScriptTable.h) and the list of its named static callbacks
// (CScriptCallback.h); the class's SetupFrame and its callbacks are thin thunks into this class.
//
// Set-up of frame n (the engine calls it the first time frame n is shown): nothing outside 1 to the
// frame count; otherwise the six defaults in their fixed order (the key hook, then double-click,
// right-down, right-up, left-down and left-up of the frame window), then the frame's objects in
// table order, then the replaced hooks. A frame shown again keeps its objects and their values.
//
// Events. Every callback reaches the live question through g_pCurrentQuestion and does nothing
// when that is not a question of its class.
// - Mouse hooks read the cursor themselves (in the current frame window's client pixels) and test
//   the current frame's rows for their event in table order. A left press on a frame whose picture
//   menu closes on clicks closes it first (and tests nothing more when the frame's hook only closes).
//   The first row whose hot spots and modifiers match owns the event: a drag row starts the drag, a
//   drawing row starts the overlay; any other row is carried out when its conditions hold and its
//   popup (if any) answers the expected command; otherwise nothing happens.
// - The key hook tests the current frame's key rows the same way: the key, the modifiers the row
//   requires held, those it forbids up, and a key it wants held.
// - A menu item's callback closes its own frame's menu and carries out that frame's row of the item.
// - A control's callback carries out the first row of its frame that fires on that control with the
//   value the control now has, when the row's conditions hold. Control and menu callbacks act only
//   while their own frame is the current one: a scroll bar's closing notification that arrives after
//   its row moved the question on records nothing for the next frame.
// - Carrying out a row records its method for the current frame (unless it has none) and then moves
//   on (next frame, frame k, or nowhere).
#include "engine/CFrameMgr.h"
#include "platform/base/geometry.h"
#include "platform/base/handle.h"
#include "platform/popups/drag_image.h"
#include "questions/common/CScriptCallback.h"
#include "questions/common/ScriptBindings.h"
#include "questions/common/ScriptTable.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

class CButtonEx;
class CComboBox_Ex;
class CEditEx;
class CFrame;
class CMenu_DvMain;
class CScrollBarEx;
class CTwoDraw;

namespace plat {
class DC;
class Window;
}

class CScriptedQuestion : public CFrameMgr {
public:
    CScriptedQuestion(const CQuestionScript& script, std::span<const CScriptCallback> callbacks);
    ~CScriptedQuestion() override;

    std::span<const CScriptCallback> GetCallbacks() const { return m_callbacks; }

    // The objects the members hold; null until their frame is set up (or for another kind).
    CMenu_DvMain* GetMenuMember(std::string_view member) const;
    CEditEx* GetEditMember(std::string_view member) const;
    CComboBox_Ex* GetComboMember(std::string_view member) const;
    CButtonEx* GetButtonMember(std::string_view member) const;
    CScrollBarEx* GetScrollMember(std::string_view member) const;
    // The drag flag and picture list of drag nDrag (0 for the class's only drag).
    int IsDragging(int nDrag = 0) const;
    plat::ImageListRef GetDragImages(int nDrag = 0) const;
    // The drawing overlay in progress, or null.
    CTwoDraw* GetCurrentDraw() const;

    // Names of what is installed, for tests and the driver: the callback frame k's window holds for
    // a mouse event, the key hook, an item button's click callback, a control's callback. Empty when
    // nothing is installed; "?" for a function that is not one of the class's.
    std::string InstalledHookName(int nFrame, ScriptEvent event) const;
    std::string InstalledKeyHookName() const;
    std::string CallbackNameOf(const void* pfn) const;

    // Entry points of the class's thunks.
    static int Fire(const CQuestionScript& script, const char* pszName);
    static int FireKey(const CQuestionScript& script, int nVirtKey);
    static int FirePaint(const CQuestionScript& script, const char* pszName, plat::DC* pDC);
    static CMenu_DvMain* FireGetCurrentMenu(const CQuestionScript& script);

protected:
    void SetUpScriptedFrame(int n);

private:
    struct Member {
        const CScriptSetup* pSetup { nullptr };
        CMenu_DvMain* pMenu { nullptr };
        plat::Window* pControl { nullptr };
    };
    struct DragState {
        const CScriptSetup* pSetup { nullptr };
        plat::ImageListRef images;
        int bDragging { 0 };
        const CScriptRow* pRow { nullptr };
    };

    static CScriptedQuestion* Live(const CQuestionScript& script);
    const CScriptCallback* FindCallback(std::string_view name) const;
    CScriptCallback::Hook HookOf(std::string_view name) const;
    CFrame* FrameWnd(int nFrame) const;
    const Member* FindMemberObject(std::string_view member) const;
    DragState* FindDrag(int nDrag);
    const DragState* FindDrag(int nDrag) const;

    // Set-up.
    void BuildMenu(const CScriptSetup& s, CFrame* pWnd);
    void BuildControl(const CScriptSetup& s, CFrame* pWnd);
    void BuildDrag(const CScriptSetup& s);
    void InstallHook(CFrame* pWnd, ScriptEvent event, std::string_view name);

    // Events.
    int OnCallback(const CScriptCallback& callback);
    int OnMouse(ScriptEvent event);
    int OnKey(int nVirtKey);
    int OnBoundCallback(std::string_view name, ScriptCallbackKind kind);
    int OnDrawPaint(plat::DC* pDC);
    int OnDrawRelease();
    CMenu_DvMain* CurrentMenu() const;

    bool ModifiersMatch(const CScriptRow& row) const;
    bool Owns(const CScriptRow& row, plat::Point pt) const;
    bool ReadCond(const CScriptCond& cond) const;
    bool CondsHold(const CScriptRow& row) const;
    // Opens the row's popup menu; true when the expected command was chosen and the question is still
    // on the same frame.
    bool PopupChooses(const CScriptRow& row, CFrame* pWnd, plat::Point pt);
    void StartDrag(const CScriptRow& row, CFrame* pWnd, plat::Point pt);
    void EndDrags(CFrame* pWnd, plat::Point pt);
    void StartDraw(const CScriptRow& row, CFrame* pWnd);
    void Carry(const CScriptRow& row);

    const CQuestionScript& m_script;
    std::span<const CScriptCallback> m_callbacks;
    std::vector<CScriptBinding> m_bindings;
    std::vector<Member> m_members;
    std::vector<DragState> m_drags;
    CTwoDraw* m_pDraw { nullptr };
    plat::Hwnd m_hDraw { plat::kNoWindow };
    const CScriptRow* m_pDrawRow { nullptr };
    int m_nDrawFrame { 0 };
    bool m_bCarrying { false };
};
