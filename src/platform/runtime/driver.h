#pragma once
// Drives the headless runtime for tests and tools: synthetic input, a virtual clock, and actions
// fed one at a time whenever the running message loop (the driver's own or a nested one, such as a
// popup menu's) runs out of work. A nested loop left waiting with no action queued throws LoopStuck
// instead of hanging.
//
//   Driver drv;                      // headless runtime, virtual clock
//   drv.click({100, 50});            // queued and run at once
//   drv.batch([&] {                  // queued together: the second click reaches the menu
//       drv.right_click({10, 10});   //   that the first one opens
//       drv.click({30, 40});
//   });
#include "platform/runtime/runtime.h"

#include <deque>
#include <functional>
#include <memory>
#include <string_view>

namespace plat {

class Backend;

class Driver {
public:
    explicit Driver(Size screen = { 1280, 800 }, int64_t epoch = 1767225600);
    // The same on a backend of the caller's (a test's desktop that records what the runtime asks
    // of it); a live backend gives the screen's size.
    explicit Driver(std::unique_ptr<Backend> backend, int64_t epoch = 1767225600);
    ~Driver();
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;

    // Each action is queued; outside batch() the queue then runs until idle.
    Driver& move(Point screen);
    Driver& press(MouseButton b = MouseButton::Left);
    Driver& release(MouseButton b = MouseButton::Left);
    Driver& click(Point screen, MouseButton b = MouseButton::Left);
    Driver& double_click(Point screen);
    Driver& right_click(Point screen) { return click(screen, MouseButton::Right); }
    Driver& drag(Point from, Point to, int steps = 4);
    Driver& key_down(uint32_t vk);
    Driver& key_up(uint32_t vk);
    // Presses the keys in order and releases them in reverse: chord({VK_CONTROL, 'O'}).
    Driver& chord(std::initializer_list<uint32_t> keys);
    Driver& key(uint32_t vk) { return chord({ vk }); }
    // Types text as direct text input (any characters, Chinese included).
    Driver& type(std::string_view utf8);
    // Lets ms of virtual time pass while loops wait.
    Driver& advance(uint32_t ms);
    // Any other step.
    Driver& then(std::function<void()> action);

    // Queues everything `body` asks for, then runs it all.
    void batch(const std::function<void()>& body);
    // Runs queued actions and messages until nothing is left to do.
    void run();
    bool pending() const { return !m_actions.empty(); }

private:
    void start();
    Driver& queue(std::function<void()> action);

    std::deque<std::function<void()>> m_actions;
    int m_batch { 0 };
    IdleHook m_saved_hook;
};

} // namespace plat
