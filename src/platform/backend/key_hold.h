#pragma once
// Keys that wait for a click the window manager holds back.
//
// A window manager that looks at each press on a window before letting it go on (openbox does, to
// focus and raise the window) keeps the pointer's events back meanwhile, not the keyboard's: on a
// busy machine the keys typed right after a click reached the program first, for the control that
// had the keys before the click (the first digits typed into a box just clicked were lost). The X
// server tells every client at once that a button went down (the raw press); from then keys wait:
//  - until the press comes to one of the program's windows; when keys came meanwhile, until its
//    release, which the window manager held back with it: the keys typed before the release go
//    before it, the others after;
//  - until the button is up again with no press for the program (it went to a window manager's
//    frame or to another program);
//  - for a second at most.
// They go on in the order they were typed.
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace plat {

template <typename Key>
class KeyHold {
public:
    static constexpr uint64_t kHoldMs = 1000;

    struct Held {
        Key key;
        uint32_t time { 0 }; // the server's time of the key
    };
    using Keys = std::vector<Held>;

    // A button went down somewhere on the screen (now: milliseconds of any steady clock).
    void raw_press(uint64_t now)
    {
        if (m_until)
            return;
        m_until = now + kHoldMs;
        m_press_came = false;
    }

    // A key read: true when it waits (a later call gives it back).
    bool take(const Key& key, uint32_t time)
    {
        if (!m_until)
            return false;
        m_keys.push_back({ key, time });
        return true;
    }

    // A button event of the program's has been given to it (a press, a release, a wheel turn): the
    // keys to give after it.
    Keys given(bool press)
    {
        if (!m_until)
            return {};
        if (press && !m_keys.empty()) {
            m_press_came = true; // its release follows, with keys typed before it or after
            return {};
        }
        return end();
    }

    // The release of the press that came is to be given (time: its server time): the keys typed
    // before it, to give first.
    Keys before_release(uint32_t time)
    {
        Keys now, later;
        if (!m_press_came)
            return now;
        for (Held& k : m_keys)
            (int32_t(k.time - time) < 0 ? now : later).push_back(std::move(k));
        m_keys = std::move(later);
        return now;
    }

    // The button is up again (the raw release): the keys, when no press came to the program.
    Keys raw_release() { return m_press_came ? Keys {} : end(); }

    // The clock at now: the keys once their second is over.
    Keys tick(uint64_t now) { return m_until && now >= m_until ? end() : Keys {}; }

    // When tick() lets the keys go, while they wait.
    std::optional<uint64_t> deadline() const { return m_until ? std::optional<uint64_t>(m_until) : std::nullopt; }

private:
    Keys end()
    {
        m_until = 0;
        m_press_came = false;
        return std::exchange(m_keys, {});
    }

    Keys m_keys;
    uint64_t m_until { 0 }; // 0: keys go on as they come
    bool m_press_came { false };
};

} // namespace plat
