#pragma once
// What the method-state loader and saver need of the live question: its frames and, per frame,
// the used and saved marks of its hint lines (hint line m of frame f is method m of that frame).
// The question object implements it; frames and lines count from 1.
class CMethodMarks {
public:
    virtual ~CMethodMarks() = default;
    virtual int GetFrameCount() const = 0;
    virtual int GetHintLineCount(int nFrame) const = 0;
    virtual bool IsMethodUsed(int nFrame, int nLine) const = 0;
    virtual bool IsMethodSaved(int nFrame, int nLine) const = 0;
    virtual void SetMethodUsed(int nFrame, int nLine, bool bUsed) = 0;
    virtual void SetMethodSaved(int nFrame, int nLine, bool bSaved) = 0;
};
