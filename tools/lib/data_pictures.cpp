// The pictures of the page folder and of the small shared packs, and the packs of the template
// questions.
#include "lib/data_folder.h"

#include "lib/course_writer.h"
#include "lib/editor_screen.h"
#include "lib/paint.h"

#include <cstdio>

namespace tool {

namespace {

using plat::rgb;

// DT_VCENTER takes effect only together with DT_SINGLELINE, so the flags belong together. Text
// that has to wrap needs another set, as side_panel uses for its instruction.
constexpr unsigned kCentred = plat::DT_CENTER | plat::DT_VCENTER | plat::DT_SINGLELINE;

// Nothing is painted here. The job captures size, caption and the rest by value, because it may
// run long after the caller's arguments are gone.
PictureJob button_job(const std::string& name, plat::Size size, const std::string& caption, bool hot,
    ButtonTheme theme = ButtonTheme::blue, int font = 14)
{
    // JPEG has no alpha channel, so every name that does not end in ".png" asks for an opaque
    // picture. The test is case-sensitive: "btn_start_in.png" gives false, "btn_start_in.jpg"
    // gives true.
    bool opaque = !name.ends_with(".png");
    return { name, [=] { return paint_caption_button(size, caption, hot, theme, font, opaque); } };
}

// Both states of a button, in each of the listed formats ("jpg", "png").
void add_button(std::vector<PictureJob>& jobs, const std::string& stem, plat::Size size, const std::string& caption,
    std::initializer_list<const char*> formats, ButtonTheme theme = ButtonTheme::blue, int font = 14)
{
    // Each format adds two jobs, the hot state under "_in" and the plain one under "_out". The
    // stem "btn_video" with "jpg" and "png" therefore gives btn_video_in.jpg, btn_video_out.jpg,
    // btn_video_in.png and btn_video_out.png.
    for (const char* ext : formats) {
        jobs.push_back(button_job(stem + "_in." + ext, size, caption, true, theme, font));
        jobs.push_back(button_job(stem + "_out." + ext, size, caption, false, theme, font));
    }
}

// The bands are placed from the bottom edge, 10 pixels high and 22 apart, and grow stronger
// downwards. With h = 688 the first covers y 528 to 538 at strength 10, the sixth y 638 to 648 at
// strength 25. A height under 160 would push the first bands above the top edge.
plat::Surface page_background(int w, int h)
{
    plat::DC dc = plat::DC::memory(w, h);
    fill_gradient(dc, { 0, 0, w, h }, rgb(22, 82, 168), rgb(120, 176, 232));
    // Painted second, so that it covers the top 40 rows of the gradient over the whole page.
    fill_gradient(dc, { 0, 0, w, 40 }, rgb(8, 50, 120), rgb(22, 82, 168));
    // Soft bands across the lower part.
    for (int i = 0; i < 6; ++i)
        dc.tint_rect({ 0, h - 160 + i * 22, w, h - 150 + i * 22 }, rgb(255, 255, 255), 10 + i * 3);
    // Returned by value, since dc, which holds the surface, ends with this function. The other
    // painters that draw through DC::memory do the same.
    return *dc.surface();
}

plat::Surface side_panel(int w, int h, const std::string& heading, bool exam)
{
    plat::DC dc = plat::DC::memory(w, h);
    fill_gradient(dc, { 0, 0, w, h }, rgb(238, 244, 252), rgb(206, 222, 244));
    // The heading bar covers the top 44 rows of the body gradient, and the label below uses the
    // same height so that its text is centred in the bar.
    fill_gradient(dc, { 0, 0, w, 44 }, rgb(45, 111, 196), rgb(22, 82, 168));
    draw_label(dc, { 16, 0, w, 44 }, heading, rgb(255, 255, 255), plat::DT_LEFT | plat::DT_VCENTER | plat::DT_SINGLELINE,
        hei_font(18, true));
    // A border one pixel wide in the last column, x = 247 for the 248-pixel panels. It comes after
    // the heading bar, or the bar would cover its upper end.
    dc.fill_rect({ w - 1, 0, w, h }, rgb(150, 176, 214));
    // Just the exam panel carries an instruction. It is too long for one line, so it wraps between
    // the 16-pixel margins, x 16 to 232 on a 248-pixel panel.
    if (exam) {
        draw_label(dc, { 16, 70, w - 16, 200 },
            "选择右侧列表中的试卷，或单击下方的“随机组卷”生成一套新试卷。", rgb(16, 36, 63),
            plat::DT_LEFT | plat::DT_WORDBREAK, song_font(14));
    }
    return *dc.surface();
}

// 0: done with every method (green tick), 1: done with some methods (orange tick), 2: not done (red
// cross).
plat::Surface status_icon(int kind)
{
    // The surface starts transparent so that the corners outside the disc stay clear. The jobs
    // that use it write PNG, which can keep that.
    plat::Surface s(16, 16, plat::kTransparent);
    plat::DC dc(&s);
    // The null pen leaves the disc without an outline. The former pen is put back before the mark
    // is drawn.
    auto pen = dc.set_pen({ plat::PenStyle::Null, 1, 0 });
    // A kind other than 0 or 1 gets the red fill, while the cross below is for 2 alone, so callers
    // keep to 0, 1 and 2.
    plat::ColorRef fill = kind == 0 ? rgb(40, 160, 60) : kind == 1 ? rgb(240, 150, 20) : rgb(210, 40, 30);
    dc.set_brush({ false, fill });
    dc.ellipse({ 0, 0, 16, 16 });
    dc.set_pen(pen);
    if (kind == 2)
        draw_cross(dc, { 5, 5, 11, 11 }, rgb(255, 255, 255), 2);
    else
        draw_tick(dc, { 4, 4, 12, 12 }, rgb(255, 255, 255), 2);
    return s;
}

// Both states share the white ground and the box one pixel inside the edge. They differ in the
// arrow alone, so the picture does not jump when one replaces the other.
plat::Surface fold_icon(bool open)
{
    plat::DC dc = plat::DC::memory(12, 11);
    dc.fill_rect({ 0, 0, 12, 11 }, rgb(255, 255, 255));
    dc.frame_rect({ 1, 1, 11, 10 }, rgb(80, 110, 160));
    if (open)
        draw_arrow_down(dc, { 2, 3 }, rgb(20, 60, 140));
    else
        draw_arrow_right(dc, { 4, 1 }, rgb(20, 60, 140));
    return *dc.surface();
}

// The video player's panel: the colour its sliders and captions paint themselves with, and a label
// beside each control that needs one. The places are the player's controls in pixels (its dialog
// template with the 12-pixel 宋体): section edits at y 14-35 (x 860-883 and 926-949), the auto-next
// box at (837, 359)-(852, 374), the position slider at (827, 395)-(980, 419), the time caption at
// y 429-444, the volume slider at (890, 557)-(988, 580), the picture buttons from y 265 to 540.
plat::Surface video_background()
{
    plat::DC dc = plat::DC::memory(1013, 602);
    dc.fill_rect({ 0, 0, 800, 602 }, rgb(0, 0, 0));
    // The control column takes the right-hand 213 pixels, from x = 800 on; the black part to its
    // left is 800 pixels wide.
    dc.fill_rect({ 800, 0, 1013, 602 }, rgb(16, 84, 157));
    const plat::ColorRef ink = rgb(220, 232, 250);
    plat::FontRef font = song_font(12);
    // The rectangles are fitted by hand around the controls listed above. The first label ends at
    // x 858, just before the section edit at 860, and the second fills the gap between the two
    // edits, 885 to 924. Whoever moves a control has to move its label too.
    struct Label {
        plat::Rect rect;
        const char* text;
        unsigned align;
    } labels[] = {
        { { 812, 14, 858, 35 }, "第", plat::DT_RIGHT },
        { { 885, 14, 924, 35 }, "节 共", plat::DT_CENTER },
        { { 951, 14, 1005, 35 }, "节", plat::DT_LEFT },
        { { 812, 240, 1005, 260 }, "章节", plat::DT_LEFT },
        { { 856, 359, 1005, 374 }, "自动播放下一节", plat::DT_LEFT },
        { { 827, 377, 1005, 394 }, "进度", plat::DT_LEFT },
        { { 827, 557, 886, 580 }, "音量", plat::DT_RIGHT },
    };
    // The table gives just the horizontal alignment. The flags common to all labels are added
    // here, so a new entry must not bring its own vertical ones.
    for (const Label& l : labels)
        draw_label(dc, l.rect, l.text, ink, l.align | plat::DT_VCENTER | plat::DT_SINGLELINE, font);
    return *dc.surface();
}

plat::Surface title_strip()
{
    plat::DC dc = plat::DC::memory(1600, 47);
    fill_gradient(dc, { 0, 0, 1600, 47 }, rgb(20, 96, 200), rgb(8, 50, 120));
    // The badge is a 26-pixel square, and its letter is centred in the same rectangle. The title
    // starts at x 48, ten pixels to the right of it.
    dc.fill_rect({ 12, 10, 38, 36 }, rgb(255, 190, 60));
    draw_label(dc, { 12, 10, 38, 36 }, "V", rgb(8, 50, 120), kCentred, hei_font(20, true));
    draw_label(dc, { 48, 0, 800, 47 }, "Varnok 图像处理上机考试训练系统", rgb(255, 255, 255),
        plat::DT_LEFT | plat::DT_VCENTER | plat::DT_SINGLELINE, hei_font(20, true));
    return *dc.surface();
}

// One painter for both window buttons: close selects the red faces and a cross, otherwise the
// faces are blue and the sign is a low bar 12 pixels wide and 3 high. The hot state changes the
// face colour and nothing else.
plat::Surface window_button(bool close, bool hot)
{
    plat::DC dc = plat::DC::memory(34, 25);
    plat::ColorRef face = close ? (hot ? rgb(232, 72, 56) : rgb(196, 52, 40)) : (hot ? rgb(70, 140, 230) : rgb(30, 100, 200));
    dc.fill_rect({ 0, 0, 34, 25 }, face);
    dc.frame_rect({ 0, 0, 34, 25 }, rgb(255, 255, 255));
    if (close)
        draw_cross(dc, { 12, 8, 22, 18 }, rgb(255, 255, 255), 2);
    else
        dc.fill_rect({ 11, 15, 23, 18 }, rgb(255, 255, 255));
    return *dc.surface();
}

// Each of the three texts is centred in a band as wide as the picture, y 70 to 130, 130 to 170 and
// 240 to 280, so a changed text needs no new x position.
plat::Surface splash()
{
    plat::DC dc = plat::DC::memory(480, 300);
    fill_gradient(dc, { 0, 0, 480, 300 }, rgb(16, 70, 160), rgb(90, 160, 230));
    dc.frame_rect({ 0, 0, 480, 300 }, rgb(8, 40, 100));
    draw_label(dc, { 0, 70, 480, 130 }, "Varnok", rgb(255, 255, 255), kCentred, hei_font(44, true));
    draw_label(dc, { 0, 130, 480, 170 }, "图像处理上机考试训练", rgb(230, 240, 255), kCentred, hei_font(22));
    draw_label(dc, { 0, 240, 480, 280 }, "正在加载，请稍候…", rgb(230, 240, 255), kCentred, song_font(14));
    return *dc.surface();
}

plat::Surface finish_picture()
{
    plat::DC dc = plat::DC::memory(400, 100);
    fill_gradient(dc, { 0, 0, 400, 100 }, rgb(250, 255, 245), rgb(208, 238, 200));
    dc.frame_rect({ 0, 0, 400, 100 }, rgb(40, 140, 60));
    dc.frame_rect({ 2, 2, 398, 98 }, rgb(40, 140, 60));
    // As in status_icon, the disc is drawn without an outline. The disc and the tick box share the
    // centre (54, 50), so they have to be moved together.
    auto pen = dc.set_pen({ plat::PenStyle::Null, 1, 0 });
    dc.set_brush({ false, rgb(40, 160, 60) });
    dc.ellipse({ 30, 26, 78, 74 });
    dc.set_pen(pen);
    draw_tick(dc, { 40, 38, 68, 62 }, rgb(255, 255, 255), 5);
    // The text area begins at x 90, clear of the disc, which ends at 78.
    draw_label(dc, { 90, 0, 390, 100 }, "恭喜您，本题操作完成！", rgb(20, 90, 30), kCentred, hei_font(22, true));
    return *dc.surface();
}

// Drag pictures: white is the transparent colour of the image list.
plat::Surface drag_picture(bool second)
{
    plat::DC dc = plat::DC::memory(53, 22);
    // The ink rectangle leaves one pixel of this white ground on all sides, which the image list
    // turns into a transparent rim.
    dc.fill_rect({ 0, 0, 53, 22 }, rgb(255, 255, 255));
    plat::ColorRef ink = second ? rgb(220, 110, 20) : rgb(30, 90, 190);
    dc.fill_rect({ 1, 1, 52, 21 }, ink);
    dc.fill_rect({ 3, 3, 19, 19 }, rgb(230, 240, 250));
    dc.frame_rect({ 3, 3, 19, 19 }, rgb(0, 0, 0));
    // The text is one step off pure white, 254 in blue, because exact white would become a hole in
    // the picture.
    draw_label(dc, { 21, 1, 52, 21 }, second ? "样式" : "图层", rgb(255, 255, 254), kCentred, song_font(12));
    return *dc.surface();
}

// At least two digits: 1 gives "frame01.jpg", 12 gives "frame12.jpg", 100 gives "frame100.jpg".
// template_frame_jobs and template_pack both take their names from here, so the pictures and the
// script that refers to them agree.
std::string frame_name(int k)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "frame%02d.jpg", k);
    return buf;
}

} // namespace

std::vector<PictureJob> page_picture_jobs()
{
    std::vector<PictureJob> jobs;
    const plat::Size tool_button { 100, 26 };
    const std::pair<const char*, const char*> toolbar[] = {
        { "btn_video", "我要听讲" }, { "btn_exer", "我要练习" }, { "btn_test", "我要考试" },
        { "btn_review", "我要复习" }, { "btn_ana", "我要分析" }, { "btn_update", "我要升级" },
        { "btn_help", "我要帮助" },
    };
    // Seven stems, two formats and two states make 28 jobs.
    for (auto [stem, caption] : toolbar)
        add_button(jobs, stem, tool_button, caption, { "jpg", "png" });
    add_button(jobs, "btn_random", tool_button, "随机组卷", { "png" }, ButtonTheme::orange);
    add_button(jobs, "btn_search", { 70, 24 }, "查找", { "png" });
    add_button(jobs, "btn_start", tool_button, "开始", { "jpg", "png" }, ButtonTheme::orange);
    add_button(jobs, "btn_czsm", tool_button, "操作说明", { "jpg", "png" });
    add_button(jobs, "btn_doerror", tool_button, "错题重做", { "jpg", "png" }, ButtonTheme::orange);
    add_button(jobs, "btn_exittest", tool_button, "退出", { "jpg" });
    add_button(jobs, "btn_exit", tool_button, "退出", { "png" });
    const std::pair<const char*, const char*> player[] = {
        { "btn_prevsec", "上一节" }, { "btn_nextsec", "下一节" }, { "btn_turn", "跳转" }, { "btn_play", "播放" },
        { "btn_pause", "暂停" }, { "btn_stop", "停止" }, { "btn_return", "返回" },
    };
    for (auto [stem, caption] : player)
        add_button(jobs, stem, { 80, 30 }, caption, { "jpg" }, ButtonTheme::grey);

    // Painters that take arguments are wrapped in a lambda which fixes them; those without, such
    // as video_background and title_strip, go into the job as they are.
    jobs.push_back({ "bg.jpg", [] { return page_background(1017, 688); }, 85 });
    jobs.push_back({ "main_left.png", [] { return side_panel(248, 562, "课程目录", false); } });
    jobs.push_back({ "test_left.jpg", [] { return side_panel(248, 562, "模拟考试", true); }, 85 });
    jobs.push_back({ "bg_bottom.jpg", [] {
                        plat::DC dc = plat::DC::memory(300, 167);
                        fill_gradient(dc, { 0, 0, 300, 167 }, rgb(238, 244, 252), rgb(196, 214, 240));
                        return *dc.surface();
                    } });
    // The three names stand for kinds 0, 1 and 2 of status_icon, in that order.
    jobs.push_back({ "img_r.png", [] { return status_icon(0); } });
    jobs.push_back({ "img_hr.png", [] { return status_icon(1); } });
    jobs.push_back({ "img_w.png", [] { return status_icon(2); } });
    jobs.push_back({ "close.gif", [] { return fold_icon(false); } });
    jobs.push_back({ "open.gif", [] { return fold_icon(true); } });
    jobs.push_back({ "bk_videoplay.jpg", video_background, 85 });
    jobs.push_back({ "bk_title.jpg", title_strip, 85 });
    // The lambdas capture hot by value, since the loop variable is gone by the time a job runs.
    // The names come out as btn_min_in.jpg, btn_quit_in.jpg, btn_min_out.jpg and btn_quit_out.jpg.
    for (bool hot : { true, false }) {
        const char* state = hot ? "in" : "out";
        jobs.push_back({ std::string("btn_min_") + state + ".jpg", [hot] { return window_button(false, hot); } });
        jobs.push_back({ std::string("btn_quit_") + state + ".jpg", [hot] { return window_button(true, hot); } });
    }
    jobs.push_back({ "prepare.bmp", splash });
    return jobs;
}

std::vector<PictureJob> share_picture_jobs()
{
    return {
        { "bk_finish.jpg", finish_picture },
        { "bk_drag.jpg", [] { return drag_picture(false); }, 95 },
        { "bk_drag1.jpg", [] { return drag_picture(true); }, 95 },
    };
}

// These two names, btn_help_in.jpg and btn_help_out.jpg, also occur among the page pictures with
// another size and theme, so the two lists cannot be written to one folder.
std::vector<PictureJob> help_picture_jobs()
{
    std::vector<PictureJob> jobs;
    add_button(jobs, "btn_help", { 60, 24 }, "帮助", { "jpg" }, ButtonTheme::grey, 12);
    return jobs;
}

// One screen per frame, numbered from 1; a question with no frames gives an empty list.
std::vector<EditorScreen> template_screens(const QuestionBrief& q)
{
    std::vector<EditorScreen> screens;
    for (int k = 1; k <= q.frames; ++k) {
        EditorScreen screen;
        screen.title = "Draventis - 模板题 " + std::to_string(q.number);
        screen.menu_origin = { 1, 26 };
        screen.draw_menu_titles = true;
        // The last frame shows the finished state and carries no note. With three frames, screens
        // 1 and 2 have the note and screen 3 is done; a single frame is done at once.
        screen.done = k == q.frames;
        if (!screen.done)
            screen.note = "模板题 " + std::to_string(q.number) + "　第 " + std::to_string(k) + " 帧，共 "
                + std::to_string(q.frames) + " 帧。本题只展示题目画面，不需要操作。";
        screens.push_back(std::move(screen));
    }
    return screens;
}

std::vector<PictureJob> template_frame_jobs(const QuestionBrief& q)
{
    std::vector<PictureJob> jobs;
    std::vector<EditorScreen> screens = template_screens(q);
    // The index counts from 0 and the file names from 1. Each job holds its own copy of its
    // screen, because the vector ends with this function.
    for (size_t k = 0; k < screens.size(); ++k)
        jobs.push_back({ frame_name(int(k + 1)), [screen = screens[k]] { return paint_editor_screen(screen); }, 85 });
    return jobs;
}

// The script is built from q.frames and the pictures come from the caller, with no comparison of
// the two. The caller has to pass the encoded results of template_frame_jobs for the same
// question, or course.ini names pictures that the pack lacks.
std::vector<PackEntry> template_pack(const QuestionBrief& q, std::vector<EncodedPicture> frames)
{
    std::vector<FrameScript> script;
    for (int k = 1; k <= q.frames; ++k) {
        FrameScript f;
        f.background = frame_name(k);
        // The last frame gets no hint, to match the finished screen that template_screens makes
        // for it.
        if (k < q.frames)
            f.hints.push_back({ 0, "本题为模板题，只展示题目画面。" });
        script.push_back(std::move(f));
    }
    std::vector<PackEntry> entries;
    entries.push_back(PackEntry::file("course.ini", write_frame_script(script)));
    // Taken by non-const reference so that the picture bytes can be moved into the pack; the
    // caller's vector was passed by value and is used up here.
    for (EncodedPicture& p : frames)
        entries.push_back(PackEntry::file(p.name, std::move(p.bytes)));
    return entries;
}

} // namespace tool
