#include "platform/msgbox.h"

#include <mutex>

namespace plat {

namespace {
std::mutex g_mutex;
std::vector<MessageBoxRecord> g_log;
MessageBoxPolicy g_policy;

int default_answer(const MessageBoxRecord& box)
{
    switch (box.type & 0xF) {
    case MB_YESNO:
    case MB_YESNOCANCEL:
        return IDYES;
    default:
        return IDOK;
    }
}
}

// Live display of boxes comes with the dialog runtime; until a display hook is installed every box
// goes to the policy.
int message_box(Hwnd owner, std::string_view text, std::string_view caption, unsigned type)
{
    MessageBoxRecord box { owner, std::string(text), std::string(caption), type, 0 };
    MessageBoxPolicy policy;
    {
        std::lock_guard lock(g_mutex);
        policy = g_policy;
    }
    box.answer = policy ? policy(box) : default_answer(box);
    std::lock_guard lock(g_mutex);
    g_log.push_back(box);
    return box.answer;
}

MessageBoxPolicy set_message_box_policy(MessageBoxPolicy policy)
{
    std::lock_guard lock(g_mutex);
    std::swap(g_policy, policy);
    return policy;
}

const std::vector<MessageBoxRecord>& message_box_log()
{
    return g_log;
}

void clear_message_box_log()
{
    std::lock_guard lock(g_mutex);
    g_log.clear();
}

} // namespace plat
