#pragma once
// A progress bar: a range and a position, drawn as a bar filled from the left on white. It never
// notifies its parent; the owner sets the range and moves the position.
#include "platform/runtime/window.h"

#include <cstdint>

namespace plat {

class ProgressBar : public Window {
public:
    void set_range(int lower, int upper);
    void set_pos(int pos);
    int pos() const { return m_pos; }
    int lower() const { return m_lower; }
    int upper() const { return m_upper; }

    intptr_t window_proc(uint32_t msg, uintptr_t wparam, intptr_t lparam) override;

private:
    int m_lower { 0 };
    int m_upper { 100 };
    int m_pos { 0 };
};

} // namespace plat
