#pragma once
// Marks a callback of the live question as running. While one runs (nested loops inside it
// included), DeleteQuestion only takes the question's windows off the screen; the object itself is
// deleted once the outermost callback has returned and the message that ran it has been handled
// (the window that called it may still use its own members afterwards). Every place where the
// engine calls into a question class (hooks, control and button callbacks, SetupFrame) holds one.
class CFrameMgr;

class CQuestionCallback {
public:
    // Pins g_pCurrentQuestion (which may be null).
    CQuestionCallback();
    explicit CQuestionCallback(CFrameMgr* pQuestion);
    ~CQuestionCallback();
    CQuestionCallback(const CQuestionCallback&) = delete;
    CQuestionCallback& operator=(const CQuestionCallback&) = delete;

private:
    CFrameMgr* m_pQuestion { nullptr };
};
