// The static pages and style sheets of the page folder. Pages are GBK with a gb2312 charset
// declaration, carry no script, and name every input by both id and name. Each page holds only the
// ids and classes its host dialog is meant to handle.
#include "lib/data_folder.h"

#include "activities/ExamLength.h"
#include "lib/gbk_text.h"
#include "platform/base/codepage.h"
#include "platform/base/files.h"

namespace tool {

namespace {

// Wraps a body in the common page frame. title, head_extra, body_attrs and body are inserted as
// they are, without escaping, so a literal "<" or "&" in them has to be written as an entity.
std::string page(const std::string& title, const std::string& head_extra, const std::string& body_attrs,
    const std::string& body)
{
    // The charset declaration stands before the title, so a browser knows the encoding before it
    // meets the first Chinese text. Browsers read the gb2312 label as GBK, which covers the bytes
    // written here.
    std::string html = "<html>\n<head>\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">\n"
                       "<title>"
        + title + "</title>\n" + head_extra + "</head>\n<body " + body_attrs + ">\n" + body + "\n</body>\n</html>\n";
    // Line ends are converted after the encoding. That works on GBK bytes because the second byte
    // of a character is 0x40 or higher and so can't be mistaken for CR or LF.
    return plat::to_crlf(strict_gbk(html, title));
}

// The path is relative to the page, so it leads to pf_blue/css/css_list.css, which static_pages
// adds under that name.
const char* kListCss = "<style type=\"text/css\" media=\"all\">@import \"css/css_list.css\";</style>\n";
// Inline style wins over the body rule of css_list.css, so help pages get 12pt text, a wider
// margin and a pale blue background in place of 12px on white.
const char* kHelpBody = "style=\"margin:16px; font-size:12pt; font-family:宋体; color:#1a2a44; background:#f4f8fd\"";

// The title appears twice, in the title tag and as the heading; the heading's colours come from
// .thl in css_list.css.
std::string help_page(const std::string& title, const std::string& body)
{
    return page(title, kListCss, kHelpBody, "<h3 class=\"thl\">" + title + "</h3>\n" + body);
}

std::string exerplay()
{
    // The panel starts at 802 pixels and is 205 wide, so it ends at 1007 and leaves the area to
    // its left as bare background. The requirement box has a fixed height and scrolls, so a long
    // text does not push the buttons down. The raw string ends at the first closing parenthesis
    // followed by a double quote, so that pair must not occur in the markup; the same holds for
    // the other pages.
    return page("练习", kListCss,
        "style=\"margin:0; overflow:hidden; background:#1f5fb0; font-size:12px; font-family:宋体\"",
        R"(<div style="position:absolute; left:802px; top:4px; width:205px; height:590px; background:#e8f0fb; color:#10243f">
<div style="background:#2d6fc4; color:#ffffff; font-weight:bold; padding:4px">题目要求</div>
<div id="tmdesc" style="height:250px; overflow-y:auto; padding:4px; line-height:18px; background:#ffffff; border:1px solid #9ab">&nbsp;</div>
<div style="padding:6px 4px">第 <input type="text" id="tmno" name="tmno" readonly size="3"> 题，共 <input type="text" id="tmtotal" name="tmtotal" readonly size="3"> 题</div>
<table width="100%" cellpadding="2" cellspacing="0">
<tr><td><input type="button" id="ButtonPrev" name="ButtonPrev" value="上一题" style="width:94px"></td>
<td><input type="button" id="ButtonNext" name="ButtonNext" value="下一题" style="width:94px"></td></tr>
<tr><td><input type="button" id="ButtonRedo" name="ButtonRedo" value="重做本题" style="width:94px"></td>
<td><input type="button" id="ButtonBack" name="ButtonBack" value="后退一步" style="width:94px"></td></tr>
<tr><td><input type="button" id="ButtonHelp" name="ButtonHelp" value="操作提示" style="width:94px"></td>
<td><input type="button" id="ButtonSlide" name="ButtonSlide" value="全程演示" style="width:94px"></td></tr>
<tr><td colspan="2"><input type="button" id="ButtonStop" name="ButtonStop" value="结束练习" style="width:192px"></td></tr>
</table>
<div style="padding:6px 4px">转到第 <input type="text" id="tmgoto" name="tmgoto" size="3"> 题
<input type="button" id="ButtonGoto" name="ButtonGoto" value="转到"></div>
<div style="padding:2px 4px"><input type="checkbox" id="autonext" name="autonext" value="ON"> 完成后自动进入下一题</div>
<div style="padding:2px 4px"><input type="checkbox" id="autohelp" name="autohelp" value="ON"> 每一步自动显示提示</div>
</div>)");
}

// The exam player's background. It lies under the main window's own event map, so it must carry
// none of the home page's ids.
std::string testplay()
{
    // No style sheet is linked, so the whole look is in the inline styles. The page has no inputs
    // and no ids.
    return page("考试", "", "style=\"margin:0; overflow:hidden; background:#123c78; color:#ffffff; font-family:宋体\"",
        R"(<div style="padding:240px 0 0 0; text-align:center; font-size:20px">模拟考试进行中</div>
<div style="text-align:center; font-size:12px; color:#c8d8f0">请在题目画面中完成操作，用考试工具窗口切换题目和交卷。</div>)");
}

// The size attributes set the visible width and do not limit what can be typed. The two digits and
// 18 characters are mere hints on the page, so whoever reads seat and sfzid has to check them.
std::string testlogin()
{
    return page("考生登录", kListCss,
        "style=\"margin:0; background:#1f5fb0; font-family:宋体; font-size:14px; color:#10243f\"",
        R"(<div style="padding-top:180px">
<div style="margin:0 auto; width:420px; background:#eef4fc; border:2px solid #0b3d86; padding:24px">
<div style="font-size:18px; font-weight:bold; text-align:center; padding-bottom:16px">模拟考试 考生登录</div>
<table width="100%" cellpadding="6" cellspacing="0">
<tr><td align="right" width="110">座位号：</td><td><input type="text" id="seat" name="seat" size="6"> （两位数字）</td></tr>
<tr><td align="right">身份证号：</td><td><input type="text" id="sfzid" name="sfzid" size="22"> （18位）</td></tr>
<tr><td></td><td><input type="button" id="Login" name="Login" value="登录"> &nbsp;
<input type="button" id="LoginCancel" name="LoginCancel" value="取消"></td></tr>
</table>
</div>
</div>)");
}

// Plain text without ids or inputs, so a host has nothing to handle here.
std::string testprogress()
{
    return page("准备考试", "", "style=\"margin:0; background:#1f5fb0; font-family:宋体; color:#ffffff\"",
        R"(<div style="padding-top:300px; text-align:center; font-size:22px">正在准备考试…</div>
<div style="text-align:center; font-size:13px">请稍候，试卷即将开始。</div>)");
}

// CZTSCancel is the one element with an id. The F6 key and the button captions are quoted as plain
// text, so a change to either has to be repeated here.
std::string czts()
{
    return page("操作提示", kListCss,
        "style=\"margin:8px; background:#fffbe6; font-family:宋体; font-size:12px; color:#3b2a00\"",
        R"(<div style="font-weight:bold; font-size:14px; padding-bottom:6px">操作提示</div>
<ul style="padding-left:18px; margin:0">
<li>按题目要求，在题目画面中操作，就像在软件中操作一样。</li>
<li>菜单命令：先单击菜单标题，再单击菜单项。</li>
<li>快捷键：直接在题目画面上按下组合键。</li>
<li>对话框：在画面上的输入框中输入数值，再单击“确定”。</li>
<li>用“上一题”“下一题”切换题目，全部完成后单击“结束考试”交卷。</li>
</ul>
<div style="text-align:center; padding-top:12px"><input type="button" id="CZTSCancel" name="CZTSCancel" value="关闭"></div>
<div style="padding-top:12px">按 F6 键，键盘在题目画面和考试工具窗口之间切换。</div>)");
}

// Links lead nowhere by themselves (href is "#"); the class names the group of pages and the id
// the number within it. Class btnHelp with id 5, for example, stands for 使用说明, which is case 5
// here and is written as help_5.htm.
std::string help_topic(int n)
{
    switch (n) {
    case 1:
        return help_page("软件说明",
            R"(<p>本软件用于图像处理软件上机考试的练习和模拟考试。题目画面模拟软件的真实界面，
按题目要求在画面上操作即可完成题目。</p>
<p>主要功能：<a href="#" class="btnHelp" id="5">使用说明</a>、
<a href="#" class="btnHelp" id="2">考试简介</a>、<a href="#" class="btnHelp" id="3">考试大纲</a>。</p>
<p>示例内容：题库由程序自动生成，题目画面是示意图，题号、菜单项编号与题目表一致。</p>)");
    case 2:
        // The exam time comes from kExamMinutes, so the page follows that constant. The 40
        // questions are typed into the text and have to be changed by hand together with
        // kPaperSize.
        return help_page("考试简介",
            "<p>上机考试在计算机上完成，每套试卷 40 题，考试时间 " + std::to_string(kExamMinutes) + R"( 分钟。</p>
<ul>
<li><a href="#" class="btnKSJS" id="1">考试形式</a></li>
<li><a href="#" class="btnKSJS" id="2">考试流程</a></li>
<li><a href="#" class="btnKSJS" id="3">成绩评定</a></li>
</ul>)");
    // Ids 1 to 3 match the argument of ksdg, and the link texts repeat its titles; keep both lists
    // in the same order.
    case 3:
        return help_page("考试大纲",
            R"(<p>考试内容分为十个模块。</p>
<ul>
<li><a href="#" class="btnKSDG" id="1">基本操作与文件管理</a></li>
<li><a href="#" class="btnKSDG" id="2">选区、图层与色彩调整</a></li>
<li><a href="#" class="btnKSDG" id="3">绘画、文字、滤镜与自动化</a></li>
</ul>)");
    case 4:
        return help_page("常见问题",
            R"(<p><b>问：单击了正确的位置，题目却没有继续？</b><br>答：请按题目要求的方法操作，例如菜单命令要从菜单中选择。</p>
<p><b>问：怎样看到一道题的全部操作？</b><br>答：在练习时单击“全程演示”。</p>
<p><b>问：练习记录保存在哪里？</b><br>答：保存在程序文件夹的 oprecord.mdb 中。</p>)");
    case 5:
        return help_page("使用说明",
            R"(<p>“我要练习”：按章节选择题目进行练习，可以查看提示和演示。</p>
<p>“我要考试”：选择试卷进行模拟考试，交卷后查看成绩。</p>
<p>“我要复习”：重做尚未正确完成的题目。</p>
<p>“我要分析”：查看学习用时、学习活动和学习进度。</p>)");
    // Topic 6, the user agreement, is reached through default, as is any number without a case of
    // its own.
    default:
        return help_page("用户协议",
            R"(<p>本软件仅供学习和练习使用。题库内容为示例，与任何正式考试无关。</p>)");
    }
}

// n runs from 1 to 3 and indexes both arrays as n - 1, so they must keep the same length and
// order. The titles match the btnKSJS links in help topic 2.
std::string ksjs(int n)
{
    // The marks fit a paper of 40 questions: 40 times 2.5 is 100, and the 60 needed to pass are 24
    // right answers. Changing the paper size means changing this text too.
    static const char* texts[] = {
        "考试在计算机上进行，题目以模拟界面的形式给出，考生按要求完成操作。",
        "登录、抽取试卷、逐题作答、交卷、查看成绩。",
        "每题 2.5 分，完成题目要求的操作即得分，60 分及格。",
    };
    static const char* titles[] = { "考试形式", "考试流程", "成绩评定" };
    // The leading std::string makes the rest a string concatenation, as two char pointers can't be
    // added. The link goes back to help topic 2, the page that lists these three.
    return help_page(titles[n - 1], std::string("<p>") + texts[n - 1] + "</p>\n<p><a href=\"#\" class=\"btnHelp\" id=\"2\">返回考试简介</a></p>");
}

// Built like ksjs, with n from 1 to 3, but its link goes back to topic 3, the outline.
std::string ksdg(int n)
{
    static const char* titles[] = { "基本操作与文件管理", "选区、图层与色彩调整", "绘画、文字、滤镜与自动化" };
    static const char* texts[] = {
        "掌握软件界面、文件的新建、打开、存储，图像大小和画布大小的调整。",
        "掌握选区的创建与修改，图层的基本操作和样式，常用的色彩和色调调整命令。",
        "掌握绘画与修饰工具、文字和路径、常用滤镜、动作与批处理。",
    };
    return help_page(titles[n - 1], std::string("<p>") + texts[n - 1] + "</p>\n<p><a href=\"#\" class=\"btnHelp\" id=\"3\">返回考试大纲</a></p>");
}

// Line height equals item height in li.title1, which centres a single line of text. The last
// selector matches any table directly after two sibling tables, so a fourth one in a row would be
// pulled up 48 pixels as well.
const char* kCss = R"(/* Home page and left menus */
body { font-family: 宋体; font-size: 12pt; }
ul.chaptertype { list-style: none; margin: 56px 0 0 0; padding: 0 0 0 12px; }
li.title1 { height: 26px; line-height: 26px; width: 220px; border-bottom: 1px dotted #9bb6dc; font-size: 13px; }
li.title1 a { display: block; padding-left: 18px; color: #0b3d86; text-decoration: none; }
a.btnExer, a.btnVideo, a.btnHelp, a.btnAna { color: #0b3d86; text-decoration: none; }
a.btnExer:hover, a.btnVideo:hover, a.btnHelp:hover, a.btnAna:hover { color: #d05a00; text-decoration: underline; }
/* The home page's footer line (its third table) sits in the band the panes cover. */
body > table + table + table { margin-top: -48px; }
)";

// Rules with a table id outrank plain classes, so the order of strength matters. "#tmtable th"
// would paint row headings dark blue despite .spec, and the longer "#tmtable th.spec" sets them
// back to pale. The bgSelect rules add one more class to win over both in a selected row, and
// a.row needs its own entry because it sets its own text colour. A new table has to be added by id
// to each of these groups.
const char* kCssList = R"(/* Lists, result page and help pages */
body { font-family: 宋体; font-size: 12px; color: #10243f; background: #ffffff; margin: 6px; }
.t1 { height: 34px; font-size: 12px; color: #10243f; padding-left: 6px; }
.t2 { height: 36px; font-size: 12px; color: #10243f; }
.thl { background: #2d6fc4; color: #ffffff; font-weight: bold; height: 24px; font-size: 13px; }
.spec { background: #f0f5fc; }
a.row { color: #10243f; text-decoration: none; }
input.ButtonReview, input.ButtonSearch, input.btnStart, input.btnHelp, input.ButtonExit { border: 0; vertical-align: middle; }
#tmtable, #errortable, #examtable, #videotable { border: 1px solid #9ab6dc; border-collapse: collapse; }
#tmtable th, #errortable th, #examtable th, #videotable th { background: #2d6fc4; color: #ffffff; height: 24px; }
#tmtable td, #errortable td, #examtable td, #videotable td,
#tmtable th.spec, #errortable th.spec, #examtable th.spec, #videotable th.spec {
  height: auto; border-bottom: 1px solid #c9d7ec; padding: 3px 4px; line-height: 16px; vertical-align: middle; }
#tmtable th.spec, #errortable th.spec, #examtable th.spec, #videotable th.spec { background: #f0f5fc; color: #10243f; }
.bgSelect { background-color: #316ac5; color: #ffffff; }
#tmtable tr.bgSelect td, #errortable tr.bgSelect td, #examtable tr.bgSelect td, #videotable tr.bgSelect td,
#tmtable tr.bgSelect th.spec, #errortable tr.bgSelect th.spec, #examtable tr.bgSelect th.spec, #videotable tr.bgSelect th.spec,
tr.bgSelect a.row { background-color: #316ac5; color: #ffffff; }
#test-r { font-size: 16px; font-weight: bold; color: #c03000; }
)";

// Shares names with css_list.css but gives them other values: "#tmtable th" is pale here and dark
// blue there. A page that loaded both sheets would get a mixture.
const char* kCssStat = R"(/* Study reports */
body { font-family: 宋体; font-size: 12px; color: #10243f; }
.thl { background: #2d6fc4; color: #ffffff; font-weight: bold; height: 24px; }
.spec { background: #f0f5fc; }
.row { height: 22px; }
#table { border-bottom: 1px solid #9ab6dc; height: 26px; }
#tmtable, #examtable { border: 1px solid #9ab6dc; border-collapse: collapse; margin-bottom: 6px; }
#tmtable th, #examtable th { background: #e4edf9; }
)";

// Same conversion as for pages, needed because the sheets hold the Chinese font name 宋体. They
// declare no charset of their own and rely on that of the page loading them.
std::string css(const char* text)
{
    return plat::to_crlf(strict_gbk(text, "style sheet"));
}

} // namespace

// Builds every page and sheet in memory and writes nothing itself; make_data_folder writes them in
// this order. An exception from a page ends up in its catch block and fails the run.
std::vector<DataFile> static_pages()
{
    std::vector<DataFile> files;
    // Names are relative to pf_blue, with "/" for subfolders; the prefix makes them relative to
    // the root, as DataFile requires.
    auto add = [&](const std::string& name, std::string bytes) { files.push_back({ "pf_blue/" + name, std::move(bytes) }); };
    add("exerplay.htm", exerplay());
    add("TestPlay.htm", testplay());
    // Same content under a second name that differs in case. Where the file system ignores case
    // the two are one file, and the second write then finds its bytes already there; different
    // contents would overwrite each other.
    add("testplay.htm", testplay());
    add("TestLogin.htm", testlogin());
    add("TestProgress.htm", testprogress());
    add("czts.htm", czts());
    add("help_exer.htm", help_page("练习帮助",
        "<p>在左侧选择章节，用“过滤”和“关键字”找到题目，输入起始题号后单击“开始练习”。</p>\n"
        "<p>练习时可以单击“操作提示”查看每一步的方法，单击“全程演示”观看完整操作。</p>"));
    add("help_review.htm", help_page("复习帮助",
        "<p>这里列出尚未正确完成的题目。输入起始题号后单击“开始练习”重做这些题目。</p>"));
    add("help_exam.htm", help_page("考试帮助",
        "<p>选择一套试卷，单击“开始考试”。勾选“快速考试”可以跳过登录；勾选“考试时可以看答案”可以在考试中查看提示。</p>\n"
        "<p>用考试工具窗口切换题目，全部完成后单击“结束考试”交卷。</p>"));
    add("help_video.htm", help_page("听讲帮助",
        "<p>在左侧选择章节，输入起始节号后单击“开始听课”。播放时可以暂停、停止、切换上一节和下一节。</p>"));
    add("help_ana.htm", help_page("学习分析",
        "<p>在左侧选择报告：</p>\n<ul>\n<li>进度分析：各章节题目和视频的完成情况。</li>\n"
        "<li>用时统计：每次学习的时间和总用时。</li>\n<li>活动记录：每次学习做过的练习、考试和听讲。</li>\n</ul>"));
    // The bound goes with help_topic: five cases plus the default for 6. A new topic needs a case
    // there and a higher bound here.
    for (int n = 1; n <= 6; ++n)
        add("help_" + std::to_string(n) + ".htm", help_topic(n));
    // Three pages of each kind, the length of the arrays in ksjs and ksdg; n = 2 gives ksjs_2.htm
    // on the exam's course and ksdg_2.htm on selections, layers and colour.
    for (int n = 1; n <= 3; ++n) {
        add("ksjs_" + std::to_string(n) + ".htm", ksjs(n));
        add("ksdg_" + std::to_string(n) + ".htm", ksdg(n));
    }
    add("plan.htm", help_page("学习计划", "<p>学习计划将在以后的版本中提供。</p>"));
    add("stat.htm", help_page("统计", "<p>请使用“我要分析”查看学习报告。</p>"));
    add("css/css.css", css(kCss));
    // This name is the one kListCss imports, so rename both together.
    add("css/css_list.css", css(kCssList));
    add("css/css_stat.css", css(kCssStat));
    return files;
}

} // namespace tool
