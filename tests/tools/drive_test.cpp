// varnok-drive: its action scripts, its arguments, and runs on the generated program folder: every
// scripted question's demonstration reaches the last frame recording nothing, a walk of every main
// path records the expected methods, and the program itself answers with its exit statuses.
#include "core/CDBImage.h"
#include "core/CExtractFiles.h"
#include "core/Globals.h"
#include "engine/CCourseScript.h"
#include "engine/CDemoScript.h"
#include "lib/drive_actions.h"
#include "lib/data_folder.h"
#include "lib/drive_session.h"
#include "lib/question_plan.h"
#include "platform/base/codepage.h"
#include "platform/base/winapi.h"
#include "platform/controls/msgbox.h"
#include "platform/draw/image.h"
#include "questions/QuestionBanks.h"
#include "support/data_folder.h"
#include "support/question_groups.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <map>
#include <regex>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace drive_test {

using qxvtest::generated_folder;
using tool::DriveOp;

// --- Action scripts ---------------------------------------------------------------------------------

TEST(DriveActions, ReadsEveryActionWithItsArguments)
{
    tool::DriveScript s = tool::parse_drive_actions("# a walk\r\n"
                                                    "move 10 20\r\n"
                                                    "CLICK 5 6 ctrl Shift   # trailing note\n"
                                                    "dblclick -3 4 alt\n"
                                                    "\n"
                                                    "rclick 581 470\n"
                                                    "down 1 2\n"
                                                    "up 3 4\n"
                                                    "drag 1 2 300 400 shift\n"
                                                    "key o ctrl\n"
                                                    "key F12\n"
                                                    "key enter\n"
                                                    "type 20 # kept\n"
                                                    "wait 600\n"
                                                    "choose 33684\n"
                                                    "dismiss\n"
                                                    "answer no\n");
    ASSERT_TRUE(s.ok()) << s.error_line << ": " << s.error;
    ASSERT_EQ(s.actions.size(), 15u);
    const auto& a = s.actions;
    EXPECT_EQ(a[0].op, DriveOp::Move);
    EXPECT_EQ(a[0].line, 2);
    EXPECT_EQ(a[0].at, (plat::Point { 10, 20 }));
    EXPECT_EQ(a[1].op, DriveOp::Click);
    EXPECT_EQ(a[1].mods, tool::kDriveCtrl | tool::kDriveShift);
    EXPECT_EQ(a[2].at, (plat::Point { -3, 4 }));
    EXPECT_EQ(a[2].mods, tool::kDriveAlt);
    EXPECT_EQ(a[3].op, DriveOp::RClick);
    EXPECT_EQ(a[3].line, 6);
    EXPECT_EQ(a[6].op, DriveOp::Drag);
    EXPECT_EQ(a[6].to, (plat::Point { 300, 400 }));
    EXPECT_EQ(a[7].vk, uint32_t('O'));
    EXPECT_EQ(a[7].mods, tool::kDriveCtrl);
    EXPECT_EQ(a[8].vk, plat::VK_F12);
    EXPECT_EQ(a[9].vk, plat::VK_RETURN);
    EXPECT_EQ(a[10].op, DriveOp::Type);
    EXPECT_EQ(a[10].text, "20 # kept");
    EXPECT_EQ(a[11].ms, 600u);
    EXPECT_EQ(a[12].command, 33684u);
    EXPECT_EQ(a[13].op, DriveOp::Dismiss);
    EXPECT_EQ(a[14].answer, tool::DriveAnswer::No);
}

TEST(DriveActions, RefusesABadLineWithItsNumber)
{
    struct Case {
        std::string text;
        int line;
    };
    const std::string long_line = "type " + std::string(5000, 'x');
    const Case cases[] = {
        { "click 1", 1 },
        { "move 1 2\nclick 1 2 3", 2 },
        { "move 1 2 ctrl", 1 },           // move takes no modifiers
        { "click 1 2 meta", 1 },
        { "click 1 99999", 1 },
        { "click 1x 2", 1 },
        { "key F13", 1 },
        { "key F0", 1 },
        { "key PAGEUP", 1 },
        { "key", 1 },
        { "wait -1", 1 },
        { "wait 3600001", 1 },
        { "choose 0", 1 },
        { "choose 70000", 1 },
        { "answer maybe", 1 },
        { "dismiss now", 1 },
        { "\n\n# fine\nfly 1 2", 4 },
        { "type", 1 },
        { "type ", 1 },
        { "click 1 2\n" + long_line, 2 },
        { "type \xff\xfe", 1 },
        { "move 1\x01 2", 1 },
    };
    for (const Case& c : cases) {
        tool::DriveScript s = tool::parse_drive_actions(c.text);
        EXPECT_FALSE(s.ok()) << c.text;
        EXPECT_EQ(s.error_line, c.line) << c.text;
        EXPECT_TRUE(s.actions.empty()) << c.text;
    }
}

TEST(DriveActions, KeyNamesRoundTrip)
{
    for (const char* name : { "A", "Z", "0", "9", "F1", "F10", "ENTER", "ESC", "TAB", "DELETE", "BACK", "UP", "DOWN",
             "LEFT", "RIGHT", "SPACE", "HOME", "END" }) {
        auto vk = tool::drive_key_code(name);
        ASSERT_TRUE(vk) << name;
        EXPECT_EQ(tool::drive_key_name(*vk), name);
    }
    EXPECT_EQ(tool::drive_key_code("esc"), plat::VK_ESCAPE);
    EXPECT_FALSE(tool::drive_key_code("F1x"));
    EXPECT_TRUE(tool::drive_key_name(0xDB).empty());
}

TEST(DriveArgs, RefusesWhatMakesNoRun)
{
    const std::vector<std::vector<std::string>> bad = {
        {},
        { "--question", "1001" },
        { "--root", "/tmp" },
        { "--root", "/tmp", "--question" },
        { "--root", "/tmp", "--question", "10x" },
        { "--root", "/tmp", "--question", "-4" },
        { "--root", "/tmp", "--question", "1001", "--dump-script", "1002" },
        { "--root", "/tmp", "--dump-script", "1001", "--demo" },
        { "--root", "/tmp", "--question", "1001", "--demo", "--actions", "-" },
        { "--root", "/tmp", "--question", "1001", "--fast" },
    };
    for (const auto& args : bad) {
        tool::DriveArgs parsed;
        std::string error;
        EXPECT_FALSE(tool::parse_drive_args(args, parsed, error)) << ::testing::PrintToString(args);
        EXPECT_FALSE(error.empty());
    }
    tool::DriveArgs parsed;
    std::string error;
    ASSERT_TRUE(tool::parse_drive_args({ "--root", "r", "--question", "1018", "--exam", "--autohelp", "--actions", "-",
                                           "--screenshots", "s" },
        parsed, error))
        << error;
    EXPECT_EQ(parsed.question, 1018);
    EXPECT_TRUE(parsed.exam && parsed.autohelp && !parsed.demo);
    EXPECT_EQ(parsed.actions, "-");
}

// --- Runs on the generated folder ----------------------------------------------------------------------

// A program folder of its own for each run: the generated data, shared, and fresh page folder and
// learner's database.
class WorkRoot {
public:
    WorkRoot()
    {
        std::filesystem::create_directory_symlink(qxvtest::shared_folder() + "/dat", m_dir / "dat");
        std::filesystem::create_directories(m_dir / "pf_blue");
    }
    const std::string& path() const { return m_dir.path(); }
    std::string operator/(const std::string& rel) const { return m_dir / rel; }

private:
    qxvtest::TempDir m_dir;
};

struct RunResult {
    int status { 0 };
    std::vector<std::string> lines;
    std::string err;

    bool has(const std::string& line) const { return std::find(lines.begin(), lines.end(), line) != lines.end(); }
    std::vector<std::string> starting(const std::string& prefix) const
    {
        std::vector<std::string> out;
        for (const std::string& l : lines)
            if (l.rfind(prefix, 0) == 0)
                out.push_back(l);
        return out;
    }
    std::string text() const
    {
        std::string t;
        for (const std::string& l : lines)
            t += l + "\n";
        return t + err;
    }
};

RunResult drive(std::vector<std::string> args, const std::string& input = {})
{
    std::ostringstream out, err;
    std::istringstream in(input);
    RunResult r;
    r.status = tool::drive_main(args, out, err, in);
    std::istringstream lines(out.str());
    for (std::string l; std::getline(lines, l);)
        r.lines.push_back(l);
    r.err = err.str();
    return r;
}

class DriveRun : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(qxvtest::exists(qxvtest::shared_folder() + "/dat/tmdb/0000.dat")); }
};

// The scripted questions in groups of ten numbers (1001-1010, 1011-1020, ...), so that a test run
// can play the groups side by side.
class DriveGroup : public DriveRun, public ::testing::WithParamInterface<int> {
protected:
    std::vector<const CScriptedQuestionClass*> Classes() const
    {
        std::vector<const CScriptedQuestionClass*> out;
        for (const CScriptedQuestionClass& c : ScriptedQuestionClasses())
            if (c.nID > GetParam() && c.nID <= GetParam() + 10)
                out.push_back(&c);
        return out;
    }
};

TEST_P(DriveGroup, EveryDemonstrationReachesTheLastFrameRecordingNothing)
{
    ASSERT_FALSE(Classes().empty());
    for (const CScriptedQuestionClass* pc : Classes()) {
        const CScriptedQuestionClass& c = *pc;
        SCOPED_TRACE(c.nID);
        const CQuestionScript& s = c.pfnScript();
        WorkRoot root;
        RunResult r = drive({ "--root", root.path(), "--question", std::to_string(c.nID), "--demo" });
        EXPECT_EQ(r.status, tool::kDriveOk) << r.text();
        EXPECT_TRUE(r.has("frame " + std::to_string(s.m_nFrames))) << r.text();
        EXPECT_TRUE(r.has("finish")) << r.text();
        EXPECT_TRUE(r.starting("method ").empty()) << r.text();
        EXPECT_TRUE(r.starting("box ").empty()) << r.text();
        EXPECT_TRUE(r.has("post WM_EXER_LOADTM 0 1")) << r.text();
        ASSERT_FALSE(r.lines.empty());
        EXPECT_EQ(r.lines.back(), "end frame=" + std::to_string(s.m_nFrames) + " status=-1") << r.text();
    }
}

TEST_P(DriveGroup, EveryMainPathWalkRecordsItsMethods)
{
    ASSERT_FALSE(Classes().empty());
    for (const CScriptedQuestionClass* pc : Classes()) {
        const CScriptedQuestionClass& c = *pc;
        SCOPED_TRACE(c.nID);
        const CQuestionScript& s = c.pfnScript();
        tool::QuestionPlan plan = tool::plan_main_path(s);
        EXPECT_TRUE(plan.problems.empty()) << ::testing::PrintToString(plan.problems);
        WorkRoot root;
        qxvtest::write_bytes(root / "walk.txt", tool::write_walk_actions(plan));
        RunResult r = drive({ "--root", root.path(), "--question", std::to_string(c.nID), "--actions", root / "walk.txt" });
        EXPECT_EQ(r.status, tool::kDriveOk) << r.text();
        std::vector<std::string> expected;
        for (auto [frame, method] : tool::walk_methods(plan))
            expected.push_back("method " + std::to_string(frame) + " " + std::to_string(method));
        EXPECT_EQ(r.starting("method "), expected) << r.text();
        EXPECT_TRUE(r.has("finish")) << r.text();
        EXPECT_TRUE(r.has("post WM_EXER_LOADTM 0 0")) << r.text();
        EXPECT_TRUE(r.starting("box ").empty()) << r.text();
        ASSERT_FALSE(r.lines.empty());
        EXPECT_EQ(r.lines.back().rfind("end frame=" + std::to_string(s.m_nFrames) + " status=", 0), 0u) << r.text();
    }
}

// The demonstrations go at a person's pace: each gesture (a click, a press, a key chord, typed
// text) comes a moment after the one before, and a whole demonstration stays within the time the
// players give it.
TEST(DemoPace, EveryDemonstrationGoesAtAPersonsPace)
{
    uint32_t longest = 0;
    int longestId = 0;
    for (const CScriptedQuestionClass& c : ScriptedQuestionClasses()) {
        SCOPED_TRACE(c.nID);
        auto events = CDemoScript::Parse(tool::write_slide_script(tool::plan_main_path(c.pfnScript())));
        // A gesture starts with a press, a click or the first key of a chord; what happens while
        // keys are held belongs to the chord, and typed text to the click that focused its box.
        uint32_t total = 0, since = 0;
        bool first = true;
        int held = 0;
        uint32_t shortest = UINT32_MAX;
        for (const auto& e : events) {
            bool starts = false;
            switch (e->m_nType) {
            case CRecEvent::Delay:
                total += uint32_t(e->m_nY);
                since += uint32_t(e->m_nY);
                break;
            case CRecEvent::KeyDown:
                starts = held++ == 0;
                break;
            case CRecEvent::KeyUp:
                held = std::max(0, held - 1);
                break;
            case CRecEvent::LeftDown:
            case CRecEvent::RightDown:
            case CRecEvent::LeftClick:
            case CRecEvent::LeftDoubleClick:
            case CRecEvent::RightClick:
                starts = held == 0;
                break;
            default:
                break;
            }
            if (starts) {
                if (!first)
                    shortest = std::min(shortest, since);
                first = false;
                since = 0;
            }
        }
        EXPECT_GE(shortest, 250u);
        if (total > longest) {
            longest = total;
            longestId = c.nID;
        }
    }
    // The demonstration tests give each one two minutes; the replay adds its click rings.
    EXPECT_LE(longest, 90000u) << longestId;
    std::printf("the longest demonstration: %u ms of pauses (question %d)\n", longest, longestId);
}

INSTANTIATE_TEST_SUITE_P(Scripted, DriveGroup, ::testing::ValuesIn(qxvtest::scripted_question_groups()),
    [](const ::testing::TestParamInfo<int>& info) { return "Q" + std::to_string(info.param + 1) + "to" + std::to_string(info.param + 10); });

TEST_F(DriveRun, EventsComeInOrderAndExamAndPopupsShow)
{
    // Question 1044 opens popup menu 298 on its third frame.
    WorkRoot root;
    tool::QuestionPlan plan = tool::plan_main_path(*FindQuestionScript(1044));
    std::string walk = tool::write_walk_actions(plan);
    RunResult r = drive({ "--root", root.path(), "--question", "1044", "--exam", "--actions", "-" }, walk);
    ASSERT_EQ(r.status, tool::kDriveOk) << r.text();
    EXPECT_TRUE(r.has("popup 298")) << r.text();
    ASSERT_GE(r.lines.size(), 3u);
    EXPECT_EQ(r.lines[0], "frame 1");
    EXPECT_EQ(r.lines[1], "status -1");
    // In an exam the finish box stays hidden and the status is still written.
    EXPECT_FALSE(r.has("finish")) << r.text();
    EXPECT_TRUE(r.has("status 2") || r.has("status 1")) << r.text();

    // Nothing on the popup: the choice fails and the walk says so.
    WorkRoot other;
    RunResult stuck = drive({ "--root", other.path(), "--question", "1044", "--actions", "-" }, "choose 33913\ndismiss\n");
    EXPECT_EQ(stuck.status, tool::kDriveFailed);
    EXPECT_NE(stuck.err.find("line 1"), std::string::npos) << stuck.err;
    EXPECT_NE(stuck.err.find("line 2"), std::string::npos) << stuck.err;
    EXPECT_EQ(stuck.lines.back(), "end frame=1 status=-1");
}

TEST_F(DriveRun, ExitStatusesAndOutputs)
{
    WorkRoot root;
    RunResult dump = drive({ "--root", root.path(), "--dump-script", "1001" });
    EXPECT_EQ(dump.status, tool::kDriveOk);
    ASSERT_FALSE(dump.lines.empty());
    EXPECT_NE(dump.text().find("\"question\": 1001"), std::string::npos) << dump.text();

    EXPECT_EQ(drive({ "--root", root.path(), "--dump-script", "1300" }).status, tool::kDriveNoQuestion);
    // A template question has a class but no script to dump; a number outside the bank has no class.
    EXPECT_EQ(drive({ "--root", root.path(), "--question", "5000" }).status, tool::kDriveNoQuestion);
    EXPECT_EQ(drive({ "--root", root / "missing", "--question", "1001" }).status, tool::kDriveBadArguments);

    RunResult bad = drive({ "--root", root.path(), "--question", "1001", "--actions", "-" }, "click 1 2\nclick 3\n");
    EXPECT_EQ(bad.status, tool::kDriveBadArguments);
    EXPECT_NE(bad.err.find("line 2"), std::string::npos) << bad.err;
    EXPECT_TRUE(bad.lines.empty());

    // No actions: the first frame and the end.
    RunResult idle = drive({ "--root", root.path(), "--question", "1001", "--screenshots", root / "shots" });
    EXPECT_EQ(idle.status, tool::kDriveOk) << idle.text();
    EXPECT_EQ(idle.lines, (std::vector<std::string> { "frame 1", "status -1", "end frame=1 status=-1" }));
    std::string png = qxvtest::read_bytes(root / "shots/end.png");
    plat::DecodeResult shot = plat::decode_image(std::span(reinterpret_cast<const uint8_t*>(png.data()), png.size()));
    ASSERT_TRUE(shot) << shot.error;
    EXPECT_GE(shot.image->size().cx, 800);
}

// The program itself, when it was built beside this test.
std::string drive_program()
{
    std::error_code ec;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    for (auto dir = self.parent_path(); !dir.empty() && dir != dir.root_path(); dir = dir.parent_path()) {
        auto candidate = dir / "tools/drive/varnok-drive";
        if (std::filesystem::exists(candidate))
            return candidate.string();
    }
    return {};
}

int run_program(const std::string& command)
{
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(DriveRun, ProgramAnswersWithItsExitStatus)
{
    std::string program = drive_program();
    if (program.empty())
        GTEST_SKIP() << "varnok-drive is not built";
    WorkRoot root;
    std::string base = "'" + program + "' --root '" + root.path() + "'";
    std::string out = root / "out.txt";
    EXPECT_EQ(run_program(base + " --question 1010 --demo > '" + out + "' 2>&1"), 0);
    std::string text = qxvtest::read_bytes(out);
    EXPECT_NE(text.find("\nfinish\n"), std::string::npos) << text;
    EXPECT_EQ(run_program(base + " --question 1010 --actions - < /dev/null > /dev/null 2>&1"), 0);
    EXPECT_EQ(run_program(base + " --question 1010 --bogus > /dev/null 2>&1"), 2);
    EXPECT_EQ(run_program("echo 'click' | " + base + " --question 1010 --actions - > /dev/null 2>&1"), 2);
    // A template question opens and shows its frames; a number outside the bank has no class.
    EXPECT_EQ(run_program(base + " --question 1399 > /dev/null 2>&1"), 0);
    EXPECT_EQ(run_program(base + " --question 1401 > /dev/null 2>&1"), 3);
}

// --- The packs ------------------------------------------------------------------------------------------

// Where a frame picture puts the editor's screen, each the most common value over the columns or
// rows it is read on: the bottom of its dark title bar, the top of the grey work area (below the
// menu strip and the options bar), the top of the document window's blue caption on it, and the
// work area's left and right ends (the toolbox's and the panels' edges). A column or row that
// crosses one of the covered rectangles (the frame's marked places and dialog faces) has no say.
struct EditorPlaces {
    int title_bottom { -1 };
    int work_top { -1 };
    int caption_top { -1 };
    int work_left { -1 };
    int work_right { -1 };
    // -1: nothing free to read it on.
    std::array<int, 5> values() const { return { title_bottom, work_top, caption_top, work_left, work_right }; }
    bool read_in_full() const { return std::ranges::none_of(values(), [](int v) { return v < 0; }); }
    // Every place read is where `layout` has it.
    bool fits(const EditorPlaces& layout) const
    {
        auto a = values(), b = layout.values();
        for (size_t i = 0; i < a.size(); ++i)
            if (a[i] >= 0 && a[i] != b[i])
                return false;
        return true;
    }
};

void PrintTo(const EditorPlaces& p, std::ostream* os)
{
    *os << "title bar to " << p.title_bottom << ", work area from " << p.work_top << ", caption from " << p.caption_top
        << ", work area across " << p.work_left << "-" << p.work_right;
}

EditorPlaces editor_places(const plat::Surface& s, const std::vector<plat::Rect>& covered)
{
    auto channels = [&](int x, int y) {
        plat::Pixel p = s.pixel(x, y);
        return std::array<int, 3> { int(p >> 16 & 255), int(p >> 8 & 255), int(p & 255) };
    };
    auto dark = [&](int x, int y) {
        auto [r, g, b] = channels(x, y);
        return r * 299 + g * 587 + b * 114 < 128000;
    };
    auto blue = [&](int x, int y) {
        auto [r, g, b] = channels(x, y);
        return b > 100 && b > r + 60 && b > g + 30;
    };
    auto work = [&](int x, int y) { // the work area's grey, 118
        auto [r, g, b] = channels(x, y);
        return std::abs(r - 118) < 12 && std::abs(g - 118) < 12 && std::abs(b - 118) < 12;
    };
    auto free = [&](plat::Rect line) {
        return std::none_of(covered.begin(), covered.end(), [&](const plat::Rect& c) { return c.intersects(line); });
    };
    auto most_common = [](const std::map<int, int>& votes) {
        auto best = std::max_element(votes.begin(), votes.end(), [](auto& a, auto& b) { return a.second < b.second; });
        return best == votes.end() ? -1 : best->first;
    };
    // The first row from y0 down (to y1) where is(x, y) holds, in each free column of xs.
    auto down_to = [&](std::initializer_list<std::pair<int, int>> xs, int y0, int y1, auto is) {
        std::map<int, int> votes;
        for (auto [from, to] : xs)
            for (int x = from; x < to; x += 3) {
                if (!free({ x, y0, x + 1, y1 }))
                    continue;
                for (int y = y0; y < y1; ++y)
                    if (is(x, y)) {
                        ++votes[y];
                        break;
                    }
            }
        return most_common(votes);
    };
    EditorPlaces out;
    out.title_bottom = down_to({ { 250, 720 } }, 0, 60, [&](int x, int y) { return !dark(x, y); });
    out.work_top = down_to({ { 52, 82 }, { 572, 600 } }, 30, 300, work);
    out.caption_top = down_to({ { 100, 560 } }, 60, 300, blue);
    std::map<int, int> left, right;
    for (int y = 300; y < 560; y += 5) {
        if (free({ 0, y, s.width() / 2, y + 1 }))
            for (int x = 0; x < s.width() / 2; ++x)
                if (work(x, y)) {
                    ++left[x];
                    break;
                }
        if (free({ s.width() / 2, y, s.width(), y + 1 }))
            for (int x = s.width() - 1; x > s.width() / 2; --x)
                if (work(x, y)) {
                    ++right[x + 1];
                    break;
                }
    }
    out.work_left = most_common(left);
    out.work_right = most_common(right);
    return out;
}

// Every pack opens with the frames its question has, and every frame of every question shows the
// editor at the same place, the editor's layout. No frame picture carries a step note or a
// method's name: the painter reports the texts it put on each frame, and none names a method or
// repeats what a hint line of the frame says.
TEST_F(DriveRun, EveryPackOpensWithTheFramesOfItsQuestion)
{
    qxvtest::TempDir work;
    std::filesystem::create_directories(work / "pf_blue");
    g_strAppDir = work.path();
    plat::clear_message_box_log();
    const tool::EditorLayout layout = tool::editor_layout();
    // The document window's caption lies 22 pixels above its canvas.
    const plat::Rect canvas = tool::editor_canvas_rect();
    const EditorPlaces expected { layout.title_bar.bottom, layout.work.top, canvas.top - 22, layout.work.left, layout.work.right };
    const std::regex step_note("第 *[0-9]+ *步");
    int frames_seen = 0, frames_read_in_full = 0;
    for (int n = kFirstQuestion; n <= kLastQuestion; ++n) {
        SCOPED_TRACE(n);
        tool::QuestionBrief brief = tool::table_question(n);
        CExtractFiles pack(qxvtest::shared_folder() + "/dat/tmdb/" + std::to_string(n) + ".dat");
        std::vector<FileInfo> list;
        ASSERT_TRUE(pack.ReadFileList(list));
        std::map<std::string, plat::ImageRef> pictures;
        pack.m_fnAddQuestionPicture = [&](std::unique_ptr<CDBImage> p) { pictures[p->m_strName] = p->m_hBitmap; };
        std::remove((work / "pf_blue/.course.dat").c_str());
        std::remove((work / "pf_blue/.slide.scr").c_str());
        ASSERT_TRUE(pack.ExtractAll(list, "notused"));
        CCourseScript script = CCourseScript::Load(work / "pf_blue/.course.dat");
        auto frames = script.ReadFrames([&](const std::string& name) { return pictures.count(plat::ascii_lower(name)) > 0; });
        int expected_frames = brief.scripted ? (brief.script ? brief.script->m_nFrames : 2) : 3;
        ASSERT_EQ(int(frames.size()), expected_frames);
        std::vector<tool::EditorScreen> screens = tool::question_screens(brief);
        ASSERT_EQ(screens.size(), frames.size());
        for (size_t k = 0; k < frames.size(); ++k) {
            SCOPED_TRACE("frame " + std::to_string(k + 1) + " of " + std::to_string(frames.size()));
            plat::ImageRef picture = pictures[plat::ascii_lower(frames[k].m_strBkPicture)];
            ASSERT_NE(picture, nullptr);
            EXPECT_EQ(picture->size(), (plat::Size { 800, 600 }));
            std::vector<plat::Rect> covered;
            for (const tool::ScreenTarget& t : screens[k].targets)
                covered.push_back(t.rect.inflate(8, 8));
            for (const tool::ScreenDialog& d : screens[k].dialogs)
                covered.push_back(d.rect.inflate(4, 4));
            EditorPlaces places = editor_places(picture->pixels(), covered);
            EXPECT_TRUE(places.fits(expected)) << ::testing::PrintToString(places);
            ++frames_seen;
            frames_read_in_full += places.read_in_full();
            // One hint line per method; a question without a table has one line saying so.
            size_t lines = brief.script ? size_t(brief.script->MaxMethod(int(k) + 1)) : k + 1 < frames.size() ? 1 : 0;
            EXPECT_EQ(frames[k].m_arrLines.size(), lines);
            for (const tool::PaintedText& t : tool::editor_screen_texts(screens[k])) {
                EXPECT_EQ(t.text.find("方法"), std::string::npos) << t.text;
                EXPECT_FALSE(std::regex_search(t.text, step_note)) << t.text;
                for (const CCourseLine& line : frames[k].m_arrLines) {
                    const std::string colon = "：";
                    size_t at = line.m_strText.find(colon);
                    std::string how = at == std::string::npos ? line.m_strText : line.m_strText.substr(at + colon.size());
                    EXPECT_EQ(t.text.find(how), std::string::npos) << t.text << " repeats the hint line " << line.m_strText;
                }
            }
        }
        bool has_slide = std::filesystem::exists(work / "pf_blue/.slide.scr");
        EXPECT_EQ(has_slide, brief.script != nullptr);
        if (has_slide) {
            int unknown = 0;
            auto steps = CDemoScript::Parse(qxvtest::read_bytes(work / "pf_blue/.slide.scr"), [&](const std::string&) { ++unknown; });
            EXPECT_EQ(unknown, 0);
            EXPECT_FALSE(steps.empty());
        }
    }
    // Dialog faces and marked places leave a few frames with a place that cannot be read.
    EXPECT_GT(frames_read_in_full, frames_seen * 3 / 4);
    EXPECT_TRUE(plat::message_box_log().empty());
    g_strAppDir.clear();
}

} // namespace drive_test
