#pragma once
// While one lives, the rows of the learner's step go to the database file without waiting for the
// disk (a killed run keeps them all the same); they are put on the disk once the screen shows the
// step's result, so the learner does not wait for the disk between two frames.
class CStepWrites {
public:
    CStepWrites();
    ~CStepWrites();
    CStepWrites(const CStepWrites&) = delete;
    CStepWrites& operator=(const CStepWrites&) = delete;

private:
    bool m_bDeferred { false };
};
