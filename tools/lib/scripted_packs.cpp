// The packs of the scripted questions, made from the program's own question tables.
#include "lib/course_writer.h"
#include "lib/data_folder.h"
#include "lib/editor_screen.h"
#include "lib/question_plan.h"
#include "platform/base/codepage.h"
#include "questions/QuestionBanks.h"

#include <algorithm>
#include <cstdio>

namespace tool {

namespace {

constexpr size_t kMaxFocusBytes = 1000; // the reader cuts a value at 1022

std::string frame_file(int k)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "frame%02d.jpg", k);
    return buf;
}

std::string html_text(std::string_view s)
{
    std::string out;
    for (char c : s) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        default: out += c; break;
        }
    }
    return out;
}

// The hint lines of frame k: one per method, each naming every row that records it.
std::vector<std::string> method_texts(const CQuestionScript& script, int k)
{
    std::vector<std::string> out;
    for (int m = 1; m <= script.MaxMethod(k); ++m) {
        std::string text;
        for (const CScriptRow& row : script.m_rows)
            if (row.m_nFrame == k && row.m_nMethod == m)
                text += (text.empty() ? "" : "，或") + describe_row(script, row);
        out.push_back(method_name(m) + "：" + (text.empty() ? "按提示完成操作" : text));
    }
    return out;
}

const CScriptSetup* frame_menu(const CQuestionScript& script, int k)
{
    for (const CScriptSetup& s : script.m_setup)
        if (s.m_kind == ScriptSetupKind::Menu && s.m_nFrame == k)
            return &s;
    return nullptr;
}

// Where the question's picture menu lays its titles: every frame of a question is the same editor
// screen, so every frame draws its titles there, the frames without a menu (which draw the titles
// themselves) and the closing one included. A question without a menu draws them where the menus
// of its group of questions lie, so that the titles keep their place from question to question
// within a group.
plat::Point question_menu_origin(const QuestionBrief& q)
{
    for (const CScriptSetup& s : q.script->m_setup)
        if (s.m_kind == ScriptSetupKind::Menu)
            return { s.m_ptOrigin.x, s.m_ptOrigin.y };
    return q.number <= 1118 ? plat::Point { 7, 33 }
        : q.number == 1119  ? plat::Point { 1, 27 }
        : q.number <= 1129  ? plat::Point { 7, 38 }
                            : plat::Point { 1, 26 };
}

EditorScreen scripted_screen(const QuestionBrief& q, int k)
{
    const CQuestionScript& script = *q.script;
    EditorScreen screen;
    screen.title = "Draventis - 练习题 " + std::to_string(q.number);
    screen.menu_origin = question_menu_origin(q);
    screen.draw_menu_titles = frame_menu(script, k) == nullptr;
    if (k >= script.m_nFrames) {
        screen.done = true;
        return screen;
    }
    std::vector<plat::Rect> controls = frame_control_rects(script, k);
    std::vector<PlanTarget> targets = frame_targets(script, k);
    if (!controls.empty()) {
        // A dialog face under the controls and whatever is clicked near them.
        plat::Rect area;
        for (const plat::Rect& r : controls)
            area = area.unite(r);
        plat::Rect near = area.inflate(140, 140);
        for (const PlanTarget& t : targets)
            if (t.drawn && t.rect.intersects(near) && t.rect.width() < 300 && t.rect.height() < 200)
                area = area.unite(t.rect);
        area = area.inflate(24, 20);
        area.top -= 22;
        area = area.intersect({ 0, 0, EditorScreen::kWidth, EditorScreen::kHeight });
        screen.dialogs.push_back({ area, "设置" });
    }
    // The places of the step the requirement names (its main path: "单击标出的位置") are part of
    // the task and stay marked, without words; the other methods' places and every method's
    // name are the frame's hint lines and focus outlines, shown where the program shows hints.
    const CScriptRow* step = main_row(script, k);
    for (const PlanTarget& t : targets)
        if (t.drawn && step && t.row == step)
            screen.targets.push_back({ t.rect, t.label });
    return screen;
}

} // namespace

QuestionBrief table_question(int number)
{
    const CQuestionScript* script = FindQuestionScript(number);
    if (!script)
        return placeholder_question(number);
    QuestionBrief q;
    q.number = number;
    q.scripted = true;
    q.frames = script->m_nFrames;
    q.script = script;
    for (const PlanStep& step : plan_main_path(*script).steps)
        if (step.row)
            q.steps.push_back(describe_row(*script, *step.row));
    return q;
}

std::vector<EditorScreen> scripted_screens(const QuestionBrief& q)
{
    std::vector<EditorScreen> screens;
    if (q.script)
        for (int k = 1; k <= q.script->m_nFrames; ++k)
            screens.push_back(scripted_screen(q, k));
    return screens;
}

std::vector<PictureJob> scripted_frame_jobs(const QuestionBrief& q)
{
    std::vector<PictureJob> jobs;
    std::vector<EditorScreen> screens = scripted_screens(q);
    for (size_t k = 0; k < screens.size(); ++k)
        jobs.push_back({ frame_file(int(k + 1)), [screen = screens[k]] { return paint_editor_screen(screen); }, 85 });
    return jobs;
}

std::vector<PackEntry> scripted_pack(const QuestionBrief& q, std::vector<EncodedPicture> frames)
{
    const CQuestionScript& script = *q.script;
    std::vector<FrameScript> course;
    for (int k = 1; k <= script.m_nFrames; ++k) {
        FrameScript f;
        f.background = frame_file(k);
        if (k < script.m_nFrames) {
            std::string focus_text;
            for (const PlanTarget& t : frame_targets(script, k)) {
                if (!t.outline)
                    continue;
                FocusOutline o = FocusOutline::rect(t.rect);
                // Each item is about 30 bytes; keep the value within what the reader takes.
                focus_text += "<(255,0,0),4," + std::to_string(t.rect.left) + "," + std::to_string(t.rect.top) + ","
                    + std::to_string(t.rect.right) + "," + std::to_string(t.rect.bottom) + ">";
                if (focus_text.size() > kMaxFocusBytes)
                    break;
                f.focus.push_back(o);
            }
            std::vector<std::string> hints = method_texts(script, k);
            int widest = 0;
            for (const std::string& h : hints) {
                widest = std::max(widest, int(plat::utf8_to_u32(h).size()));
                f.hints.push_back({ 0, html_text(h) });
            }
            plat::Point at = hint_place(script, k, int(hints.size()), widest);
            f.hint_box = { at.x, at.y, at.x, at.y };
        }
        course.push_back(std::move(f));
    }
    std::vector<PackEntry> entries;
    entries.push_back(PackEntry::file("course.ini", write_frame_script(course)));
    for (EncodedPicture& p : frames)
        entries.push_back(PackEntry::file(p.name, std::move(p.bytes)));
    entries.push_back(PackEntry::file("slide.scr", write_slide_script(plan_main_path(script))));
    return entries;
}

std::vector<EditorScreen> pending_screens()
{
    std::vector<EditorScreen> screens;
    for (int k = 1; k <= 2; ++k) {
        EditorScreen screen;
        screen.title = "Draventis - 练习题";
        screen.draw_menu_titles = true;
        screen.done = k == 2;
        if (!screen.done)
            screen.note = "本题的操作步骤尚在编写中，暂时只展示题目画面。";
        screens.push_back(std::move(screen));
    }
    return screens;
}

std::vector<PictureJob> pending_frame_jobs()
{
    std::vector<PictureJob> jobs;
    std::vector<EditorScreen> screens = pending_screens();
    for (size_t k = 0; k < screens.size(); ++k)
        jobs.push_back({ frame_file(int(k + 1)), [screen = screens[k]] { return paint_editor_screen(screen); }, 85 });
    return jobs;
}

std::vector<PackEntry> pending_pack(const QuestionBrief&, const std::vector<EncodedPicture>& frames)
{
    std::vector<FrameScript> course;
    for (size_t k = 1; k <= frames.size(); ++k) {
        FrameScript f;
        f.background = frame_file(int(k));
        if (k < frames.size())
            f.hints.push_back({ 0, "本题的操作步骤尚在编写中。" });
        course.push_back(std::move(f));
    }
    std::vector<PackEntry> entries;
    entries.push_back(PackEntry::file("course.ini", write_frame_script(course)));
    for (const EncodedPicture& p : frames)
        entries.push_back(PackEntry::file(p.name, p.bytes));
    return entries;
}

std::vector<EditorScreen> question_screens(const QuestionBrief& q)
{
    if (!q.scripted) {
        QuestionBrief shown = q;
        if (shown.frames < 1)
            shown.frames = 3;
        return template_screens(shown);
    }
    return q.script ? scripted_screens(q) : pending_screens();
}

} // namespace tool
