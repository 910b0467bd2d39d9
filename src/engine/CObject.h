#pragma once
// The root of the program's data objects. The question keeps the objects it owns in one list of
// CObject pointers and deletes them through this virtual destructor.
class CObject {
public:
    CObject() = default;
    CObject(const CObject&) = delete;
    CObject& operator=(const CObject&) = delete;
    virtual ~CObject() = default;
};
