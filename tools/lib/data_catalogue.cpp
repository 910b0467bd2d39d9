// The sample catalogue: one subject, ten chapters of forty questions, four knowledge points a
// chapter, two lesson clips and three fixed papers.
#include "lib/data_folder.h"

#include "platform/base/codepage.h"

#include <algorithm>

namespace tool {

namespace {

struct ChapterText {
    const char* name;
    const char* points[4];
};

const ChapterText kChapters[] = {
    { "基本操作与文件管理", { "软件界面", "新建与打开文件", "存储与导出", "视图与辅助工具" } },
    { "图像与画布调整", { "图像大小", "画布大小", "裁剪与旋转", "颜色模式" } },
    { "选区的创建与编辑", { "规则选区", "套索与魔棒", "选区的修改", "存储与载入选区" } },
    { "图层的应用", { "图层的基本操作", "图层样式", "混合模式", "图层的对齐与分布" } },
    { "色彩与色调调整", { "色阶与曲线", "色相与饱和度", "色彩平衡", "特殊色调调整" } },
    { "绘画与修饰工具", { "画笔与铅笔", "填充与渐变", "修复与仿制", "擦除与模糊" } },
    { "文字与路径", { "文字的输入", "文字的格式", "路径的绘制", "路径与选区" } },
    { "滤镜特效", { "模糊与锐化", "扭曲与风格化", "艺术效果", "渲染" } },
    { "通道与蒙版", { "通道的基本操作", "图层蒙版", "快速蒙版", "剪贴蒙版" } },
    { "动作与自动化", { "动作的录制", "动作的播放", "批处理", "自动化工具" } },
};

constexpr int kChapterCount = int(std::size(kChapters));
constexpr int kPerChapter = (kLastQuestion - kFirstQuestion + 1) / kChapterCount; // 40
constexpr int kPerPoint = kPerChapter / 4;                                         // 10
constexpr size_t kMaxRequirementBytes = 760;

std::string requirement_of(const QuestionBrief& q)
{
    if (!q.scripted)
        return "模板题" + std::to_string(q.number) + "：本题只展示题目画面，不需要操作。";
    if (q.steps.empty())
        return "练习题" + std::to_string(q.number) + "：按题目画面上标出的位置完成操作。";
    // The whole question line must stay within what the loader reads (1021 bytes); a long main path
    // is cut after the last step that fits.
    std::string text;
    for (size_t i = 0; i < q.steps.size(); ++i) {
        std::string step = (i ? "；" : "") + std::to_string(i + 1) + ". " + q.steps[i];
        if (plat::utf8_to_gbk(text + step).size() > kMaxRequirementBytes) {
            text += "……";
            break;
        }
        text += step;
    }
    return text;
}

} // namespace

QuestionBrief placeholder_question(int number)
{
    QuestionBrief q;
    q.number = number;
    q.scripted = number < kFirstTemplateQuestion;
    q.frames = q.scripted ? 2 : 3;
    return q;
}

const std::vector<LessonClip>& lesson_clips()
{
    static const std::vector<LessonClip> clips {
        { "01.01.avi", "课程简介：软件界面", 4, "smpte" },
        { "01.02.avi", "新建、打开与存储文件", 4, "ball" },
    };
    return clips;
}

Catalogue sample_catalogue(const QuestionSource& source)
{
    QuestionSource questions = source ? source : QuestionSource(placeholder_question);
    Catalogue c;
    c.subject_id = 1;
    c.subject_name = "Draventis 图像处理";
    c.version = 20130101;
    for (int z = 1; z <= kChapterCount; ++z) {
        c.chapters.push_back({ z, kChapters[z - 1].name });
        for (int k = 1; k <= 4; ++k)
            c.points.push_back({ z, z * 100 + k, 1 + (k + z) % 3, kChapters[z - 1].points[k - 1] });
    }
    for (const LessonClip& clip : lesson_clips())
        c.videos.push_back({ 1, clip.file, clip.seconds, 1, clip.title });

    std::vector<int> scripted;
    for (int n = kFirstQuestion; n <= kLastQuestion; ++n) {
        QuestionBrief q = questions(n);
        q.number = n;
        int offset = n - kFirstQuestion;
        int z = std::min(kChapterCount, offset / kPerChapter + 1);
        int k = std::min(4, (offset % kPerChapter) / kPerPoint + 1);
        CatalogueQuestion line;
        line.number = n;
        line.chapter = z;
        line.point = z * 100 + k;
        line.diff = 1 + n % 3;
        line.point_desc = kChapters[z - 1].points[k - 1];
        line.requirement = requirement_of(q);
        c.questions.push_back(std::move(line));
        if (q.scripted)
            scripted.push_back(n);
    }

    // Three papers spread over the scripted questions: paper p takes every sixth one from its own
    // starting place, so the papers share no question while there are 240 or more to pick from.
    if (!scripted.empty()) {
        for (int p = 1; p <= kPaperCount; ++p)
            for (int i = 1; i <= kPaperSize; ++i) {
                size_t j = size_t((i - 1) * 6 + (p - 1) * 2) % scripted.size();
                c.paper_entries.push_back({ p, i, scripted[j] });
            }
    }
    return c;
}

} // namespace tool
