/*
 * Builds whole HTML pages as strings for tests, sized and varied by arguments such as row counts
 * and flags. A page function appends fixed markup as plain literals and sends the pieces that
 * carry numbers or names through format(), while row_script() and image_button() supply the script
 * and buttons that several pages share. The functions keep no state between calls, so equal
 * arguments give equal pages. The result is UTF-8 and goes through gbk() before it is loaded as
 * page bytes.
 */
#pragma once
// Pages written the way the program's page writers write them (markup, quirks and all), in UTF-8;
// gbk() turns them into the bytes the writers put on disk.
#include "platform/base/codepage.h"

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace html_fixtures {

// Most pages here declare no charset and the two menus declare gb2312; the loader reads both kinds
// as GBK. A page handed over without this conversion would have its Chinese text misread.
inline std::string gbk(const std::string& utf8) { return plat::utf8_to_gbk(utf8); }

// The arguments go straight to snprintf, so text must be passed as a C string, never as a
// std::string, and a literal percent sign in fmt must be doubled. Markup such as WIDTH=100% is
// therefore appended as a plain literal instead.
inline std::string format(const char* fmt, auto... args)
{
    // One call yields at most 1023 bytes and anything longer is cut off without notice. Pages are
    // put together from many short calls, and a new row or button has to fit in one.
    char buf[1024];
    std::snprintf(buf, sizeof buf, fmt, args...);
    return buf;
}

// The row-selection script, its pieces joined as written.
inline std::string row_script(const std::string& table, bool writes_seq)
{
    // The script remembers the selected row in selectIndex, where -1 means none yet, so the first
    // click has no older row to turn back to "bgOut". rowIndex counts from 0 and includes the
    // heading row: clicking the first row below the heading gives 1, which is also the starting
    // value of the "seq" box. The lookup of "seq" is written in both forms, but only the
    // writes_seq form uses its result.
    return std::string("<script language=\"javascript\" type=\"text/javascript\">") + "var rows=document[\"getElementById\"](\""
        + table + "\").rows;" + "var seq=document[\"getElementById\"](\"seq\");" + "var selectIndex=-1;"
        + "for(var i=0;i<rows.length;i++) {" + "var row=rows[i];" + "row.onclick=function(){"
        + "this.className=\"bgSelect\";" + "if(selectIndex!=-1)rows[selectIndex].className=\"bgOut\";"
        + (writes_seq ? "selectIndex=this.rowIndex; seq.value=selectIndex;};" : "selectIndex=this.rowIndex;};") + "} "
        + "</script>";
}

inline std::string image_button(const char* cls, const char* id, const char* stem, const char* ext, const char* alt)
{
    // Stem and extension are used three times, for the resting picture, the one under the pointer
    // and the return to rest. With "btn_search" and "png" these are img/btn_search_out.png,
    // img/btn_search_in.png and img/btn_search_out.png again.
    return format("<input class=\"%s\" type=\"image\"     ID=\"%s\"   src=\"img/%s_out.%s\" "
                  "onMouseMove=\"this.src='img/%s_in.%s'\" onMouseOut=\"this.src='img/%s_out.%s'\" alt=\"%s\"/>",
        cls, id, stem, ext, stem, ext, stem, ext, alt);
}

// The exercise list (".exer.htm") with `rows` question rows, numbered from 1001, statuses cycling
// through 2, 1, -1 and 0.
inline std::string exercise_list(int rows, int list_height = 470)
{
    std::string s;
    s += "<html xmlns=\"http://www.w3.org/1999/xhtml\"><head></head>\r\n";
    s += "<style type=\"text/css\">.bgOver{background-color: yellow} .bgOut {background-color: white} .bgSelect "
         "{background-color: blue}</style>\r\n";
    s += "<style type=\"text/css\" media=\"all\">@import \"css/css_list.css\";</style>\r\n";
    s += "<body  style=\"overflow:hidden\" >\r\n";
    s += "<table width=730px  cellpadding=\"0\" cellspacing=\"0\"><TR><TD width=\"50%\" align=\"left\" class=\"t1\">过滤";
    // The position of a label is the value of its radio button, so "全部" is 0 and "掌握" is 4. All
    // five buttons share the name and the id "filter", which leaves the value as the only
    // attribute that tells them apart.
    const char* labels[] = { "全部", "未做", "未完成", "完成", "掌握" };
    for (int i = 0; i < 5; ++i)
        s += format("<input type=\"radio\" class=\"filterrb\" name=\"filter\" id=\"filter\" value=\"%d\">%s", i, labels[i]);
    s += "&nbsp;&nbsp;关键字<input type=\"text\" id=\"match\" name=\"match\" style=\"width:150px\">\r\n";
    // The same button is written in two conditional comments, one per range of browser versions. A
    // reader that evaluates the conditions takes one of them; one that treats both as ordinary
    // comments finds no search button, and one that takes both finds a duplicate id.
    s += "<!--[if lte IE 6]>\r\n" + image_button("ButtonReview", "ButtonSearch", "btn_search", "png", "查找题目")
        + "<![endif]-->\r\n";
    s += "<!--[if gte IE 7]>\r\n" + image_button("ButtonReview", "ButtonSearch", "btn_search", "png", "查找题目")
        + "<![endif]-->\r\n";
    s += "</TD></TR></TABLE>\r\n";
    // Only this block scrolls, since the body hides its overflow; list_height sets how much of the
    // table shows at once.
    s += format("<div style=\"overflow-y:auto; height:%dpx;\">\r\n", list_height);
    s += "<table id =\"tmtable\" width=730px  cellpadding=\"0\" cellspacing=\"0\">\r\n";
    s += "<tr><th align=\"center\" width=\"50\" class=\"thl\">状态</th><th align=\"center\" width=\"50\">编号</th>"
         "<th align=\"center\" width=\"100\">知识点</th><th align=\"center\" width=\"450\">题目要求</th></tr>\r\n";
    // The four kinds of row, each with the writer's own spelling: its status cell, the id's
    // spelling and a stray closing cell on the finished ones.
    struct RowKind {
        const char* status;
        // The attribute's name and equals sign, up to the quoted number that the row's format
        // adds: "id = " with blanks or "ID=" without.
        const char* id_attr;
        const char* stray;
        const char* topic;
        const char* point;
        const char* task;
    };
    // The order sets the status cycle, because row k takes entry k % 4: finished, finished with
    // methods left over, not done correctly, untouched. Reordering the entries changes which
    // question number has which status.
    static const RowKind kinds[] = {
        { "<img src=\"img/img_r.png\"  alt = \"完成，所有方法已操作\">", "id = ", "</td>", "选区工具的使用", "选区",
            "使用矩形选框工具选取图像的左半部分，然后羽化5像素。" },
        { "<img src=\"img/img_hr.png\" alt = \"完成，但该题有多种方法，部分方法未操作\">", "id = ", "</td>", "图层面板", "图层",
            "新建一个图层，命名为“背景2”。" },
        { "<img src=\"img/img_w.png\"  alt = \"未正确完成\">", "ID=", "", "色彩调整", "调整",
            "用色阶命令调整图像的亮度。<BR>输入色阶为 10、1.2、240。" },
        { "&nbsp;", "ID=", "", "文字工具", "文字", "输入文字“Varnok”，字体为黑体，大小 24 点。" },
    };
    for (int k = 0; k < rows; ++k) {
        int n = 1001 + k;
        // The shown number is a group of 20 and a place within it, both from 1. For k = 25 the id
        // is 1026, the text is "2-6" and the row is of kind 1.
        std::string disp = format("%d-%d", 1 + k / 20, 1 + k % 20);
        const RowKind& r = kinds[k % 4];
        // The number is written twice, as the id of the row and as the id of its anchor, so two
        // elements answer to it. The nine arguments must stay in the order of the conversions,
        // since nothing but that order ties them together. The stray end tag comes after the last
        // cell has already been closed.
        s += format("<tr class=\"row\" id = \"%d\"><th  align=\"center\" width=\"50\" class=\"spec\">%s</th><td "
                    "align=\"center\" width=\"50\">%s</td><td align=\"center\" width=\"100\"><SPAN "
                    "TITLE=\"%s\">%s</SPAN></td><td align=\"left\" width=\"450\"><a class=\"row\" %s\"%d\"/>%s</a></td>%s</tr>\r\n",
            n, r.status, disp.c_str(), r.topic, r.point, r.id_attr, n, r.task, r.stray);
    }
    s += "</table></div>";
    s += "<TABLE width=730px><TR><TD align=\"right\" valign=\"middle\" class=\"t2\" width=\"630\">从第<input "
         "type=\"text\" id=\"seq\" name=\"seq\" style=\"width:50px;color:red\" value=\"1\">题";
    // Each conditional block holds the end tag of the cell as well as the buttons. If neither
    // block is read, the cell ends only with the row that follows. The blocks differ in picture
    // type, jpg for the older versions and png for the newer.
    s += "<!--[if lte IE 6]>\r\n" + image_button("btnStart", "btnStart", "btn_start", "jpg", "开始练习") + "&nbsp;"
        + image_button("btnHelp", "btnHelp", "btn_czsm", "jpg", "软件使用说明") + "&nbsp;</TD><![endif]-->\r\n";
    s += "<!--[if gte IE 7]>\r\n" + image_button("btnStart", "btnStart", "btn_start", "png", "开始练习") + "&nbsp;"
        + image_button("btnHelp", "btnHelp", "btn_czsm", "png", "软件使用说明") + "&nbsp;</TD><![endif]-->\r\n";
    s += "</TR></TABLE>\r\n";
    // The script looks up its table and the "seq" box while it runs, so it has to come after both
    // in the page.
    s += row_script("tmtable", true);
    s += "</body></html>";
    return s;
}

// The paper list's start table with its check boxes (".test.htm", shortened to what the values
// need).
inline std::string paper_list()
{
    std::string s = "<html xmlns=\"http://www.w3.org/1999/xhtml\"><head></head>\r\n<body  style=\"overflow:hidden\" ><div "
                    "id=\"test-r\"><div style=\"overflow-y:auto; height:500px;\">";
    s += "<table id =\"examtable\" width=730px  cellpadding=\"0\" cellspacing=\"0\"><tr><th>状态</th><th>编号</th></tr>";
    // The three papers are fixed, numbered 1 to 3. Their rows have no class or id, so they can be
    // found only by position or text.
    for (int i = 1; i <= 3; ++i)
        s += format("<tr><th  width=\"50\"  class=\"spec\">&nbsp;</th><td  align=\"center\"  width=\"100\">试卷%d</td></tr>", i);
    s += "</table></div>";
    s += "<TABLE width=550px><TR><TD align=\"right\" class=\"t2\" width=\"630\">";
    // Neither box is written as checked, so both start off, and each has the value "ON" to give
    // when it is ticked.
    s += "<input type=\"checkbox\" name=\"showhelp\" id=\"showhelp\" value=\"ON\">考试时可以看答案&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;";
    s += "<input type=\"checkbox\" name=\"login\" id=\"login\" value=\"ON\">快速考试&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;";
    s += "从第<input type=\"text\" id=\"seq\" name=\"seq\" style=\"width:50px;color:red\" value=\"1\">套";
    // The start button has only the block for newer versions here, so a reader that evaluates the
    // conditions as an older one gets no button.
    s += "<!--[if gte IE 7]>\r\n" + image_button("btnStart", "btnStart", "btn_start", "png", "开始考试") + "&nbsp;</TD><![endif]-->\r\n";
    s += "</TR></TABLE>\r\n" + row_script("examtable", true) + "</div></body></html>";
    return s;
}

// The result page's table and buttons (".testresult.htm"): the row script keeps no box.
inline std::string result_page(bool review_wanted)
{
    std::string s = "<html xmlns=\"http://www.w3.org/1999/xhtml\"><head></head>\r\n";
    s += "<style type=\"text/css\">.bgOver{background-color: yellow} .bgOut {background-color: white} .bgSelect "
         "{background-color: blue}</style>\r\n";
    s += "<body  style=\"overflow:hidden\" >\r\n<div style=\"overflow-y:auto;width:1000px; height:580px;\">";
    s += "<table id =\"tmtable\" width=980px  cellpadding=\"0\" cellspacing=\"0\">\r\n";
    s += "<tr><th align=\"center\" width=\"50px\" class=\"thl\">状态</th><th align=\"center\"  width=\"150px\">序号</th></tr> \r\n";
    // No row has an end tag: the next row, or the end of the table, closes it. The number is
    // padded to two digits, as in "第01题".
    for (int i = 1; i <= 3; ++i)
        s += format("<tr class=\"row\" ><th  align=\"center\" width=\"50\" class=\"spec\"><img "
                    "src=\"img/img_w.png\"></th><td align=\"center\" width=\"150\">第%02d题</td>\r\n",
            i);
    s += "</table></div>";
    // The line break falls inside the tag, before its closing bracket, where HTML counts it as a
    // blank.
    s += "<TABLE width=980px   cellpadding=\"0\" cellspacing=\"0\" >\r\n<TR width=100%\r\n>";
    s += "<TD  class=\"t2\" align = \"left\">本次考试得分为: 5 分</TD><TD  class=\"t2\">用时:3分</TD>";
    // The buttons once for each browser version, with pictures of their own.
    const struct {
        const char* condition;
        const char* ext;
        // The exit picture differs in stem as well as type between the versions, so it has a field
        // of its own; the review button needs only the extension.
        const char* exit;
    } versions[] = { { "lte IE 6", "jpg", "btn_exittest" }, { "gte IE 7", "png", "btn_exit" } };
    for (const auto& v : versions) {
        s += std::string("<!--[if ") + v.condition + "]>\r\n";
        // Without a review the whole cell is left out, not just its button, so the row is one cell
        // shorter in both versions.
        if (review_wanted)
            s += "<td  class=\"t2\"align=\"center\" width=\"100\">" + image_button("ButtonReview", "ButtonReview", "btn_doerror", v.ext, "")
                + "</td>\r\n";
        // No blank separates the class value from the align attribute; an HTML parser starts a new
        // attribute there all the same.
        s += "<td  class=\"t2\"align=\"center\" width=\"100\">" + image_button("ButtonExit", "ButtonExit", v.exit, v.ext, "")
            + "</td>\r\n<![endif]-->\r\n";
    }
    // This page has no "seq" box, so the script must be the form that does not write to one.
    s += "</TR></TABLE>\r\n" + row_script("tmtable", false) + "</body></html>";
    return s;
}

// A study activity report (".analysis.htm") with `runs` runs, each with a hidden detail block.
inline std::string activity_report(int runs)
{
    std::string s = "<html xmlns=\"http://www.w3.org/1999/xhtml\">\r\n<head></head>\r\n";
    s += "<style type=\"text/css\" media=\"all\">@import \"css/css_stat.css\";</style>\r\n";
    s += "<body  style=\"overflow:hidden;font-size:12.0pt;font-family:宋体;color:black\" >\r\n";
    s += "<h3 align=center style='margin-top:0cm;margin-right:0cm;margin-bottom:8.0pt;margin-left:0cm;text-align:center;'>"
         "<span style='font-family:宋体;font-size:16.0pt'>学习活动记录</span></h3>\r\n";
    // One of the blanks is spelled "&nbsp" without its semicolon and still has to read as a
    // no-break space.
    s += "&nbsp;&nbsp;&nbsp;&nbsp;首次学习：<u>2013-01-05</u>&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;最近学习：<u>2013-02-01</u> "
         "&nbsp&nbsp;&nbsp;&nbsp;&nbsp;时间跨度：<u>27</u>天<BR>\r\n";
    // The heading opens as h4 and is closed as h3, which in HTML still ends it.
    s += "<h4 align=center style='margin-top:13pt;margin-right:0cm;margin-bottom:5.0pt;margin-left:0cm;text-align:left;'>"
         "<span style='font-family:黑体;font-size:14.0pt'>活动记录</span></h3>\r\n";
    s += "<div style=\"overflow-y:auto; height:400px;\">";
    for (int k = 1; k <= runs; ++k) {
        s += format("<table><tr><td width = 100px>第%d次</td><td width = 300px><u>01-05 10:00</u>&nbsp;至 &nbsp;<u>01-05 "
                    "11:00</u>&nbsp; </td><td width = 100px>共计：&nbsp;<u>1小时</u>&nbsp;</td>\r\n",
            k);
        // The link passes the bare name of the block to show, which must match the id written
        // below: run 3 calls hideaction(action3) and its block has the id "action3".
        s += format("<td width = 100px><a href=\"javascript:hideaction(action%d);\">详情<img id=\"icon\" "
                    "src=\"img/close.gif\" lowsrc='img/open.gif' width=\"12\" height=\"11\" border=\"0\" "
                    "/></a></td></tr></table>\r\n",
            k);
        // The block starts with display:none, so its text is in the document from the start but
        // takes no room until the link is followed.
        s += format("<div id=\"action%d\" style=\"overflow:auto;white-space:normal;vertical-align:middle;display:none\">\r\n", k);
        // Every run repeats the table id "tmtable", so with two or more runs that id is not
        // unique; the block's own id is what tells the runs apart.
        s += "<table id =\"tmtable\" width=730px  cellpadding=\"0\" cellspacing=\"0\">\r\n";
        s += format("<tr class=\"row\" ><td align=\"center\" width=\"200\">练习(1.1.%d)（完成）</td><td align=\"center\" "
                    "width=\"150\">10:00</td></tr>",
            1000 + k);
        s += "</table></div>";
    }
    s += "</div>";
    // One function serves all runs, switching the display of the block it is given between 'none'
    // and empty. It stands after the end of the body, where an HTML parser still accepts a script.
    s += "</body><script language=\"javascript\" type=\"text/javascript\">\tfunction hideaction(obj){var img=obj;"
         "img.imgRolln=img.src; img.src=img.lowsrc; ;img.lowsrc=img.imgRolln;\t\tif(img.style.display=='none'){\t"
         "img.style.display='';\t\t}else { img.style.display='none'; } }</script></html>";
    return s;
}

// A hint page (".help%d.htm") with the given lines; `used` marks lines that get the tick.
inline std::string hint_page(const std::vector<std::pair<std::string, bool>>& lines)
{
    std::string s = "<html xmlns=\"http://www.w3.org/1999/xhtml\"><head></head>";
    // The expression() value is script inside a style, understood only by old Internet Explorer;
    // other style readers have to drop that declaration and keep the ones around it.
    s += "<style>.fixedtd{color:#FF0000;position:relative;top:expression(this.offsetParent.scrollTop);z-index:1}</style>";
    s += "<body color=white leftmargin=5 rightmargin=5 topmargin=5 style=\"background-color:#E0E0E0;font-size:12.0pt;"
         "color:#FF0000;font-family:楷体;overflow:hidden;border:0\">";
    // The text goes in unescaped, so a line may carry markup of its own and a bare "<" or "&" is
    // read as such. A percent sign in it is harmless because it is an argument, not the format. No
    // lines give an empty body.
    for (const auto& [text, used] : lines)
        s += format("%s%s<BR>", text.c_str(), used ? "(<img height = 16px src=\"img/img_r.png\">)" : "");
    s += "</body></html>";
    return s;
}

// The question picker (".SelectTM.htm") for `entries` entries with visit states cycling 0, 1, 2.
inline std::string picker_page(int entries)
{
    std::string s = "<html xmlns=\"http://www.w3.org/1999/xhtml\"><head></head>";
    s += "<style type=\"text/css\"></style><body background=\"img/bg_bottom.jpg\" bgproperties=fixed  style=\"overflow:hidden\" >";
    s += "<table width=280px height=120px border=\"1\" cellpadding=\"0\" cellspacing=\"0\">\r\n";
    // Indexed by the visit state. Entry numbers start at 1, so the cycle opens with state 1: entry
    // 1 is green, 2 is red and 3 is lightgray.
    const char* colours[] = { "lightgray", "green", "red" };
    for (int i = 0; i < 4; ++i) {
        s += "<tr height=30px>";
        for (int j = 0; j < 10; ++j) {
            // Numbers run along the rows from 1: row 2, column 4 holds 25, which is green since 25
            // % 3 is 1.
            int k = i * 10 + j + 1;
            // The grid is always 4 by 10. Cells past the last entry hold only a blank, zero
            // entries give a grid of blanks, and entries beyond 40 are not shown.
            if (k <= entries)
                s += format("<td align=\"center\" ><BUTTON class=\"btnSelTM\" STYLE=\"WIDTH:25;background:%s\" "
                            "ID=\"%d\">%02d</BUTTON></td>",
                    colours[k % 3], k, k);
            else
                s += "<td>&nbsp;</td>";
        }
        s += "</tr>\r\n";
    }
    s += "</table><table width=300px height=24px border=\"0\" cellpadding=\"0\" cellspacing=\"0\"><tr><td "
         "align=\"center\" ><BUTTON  STYLE=\"WIDTH:66\" ID=\"btnSelectTM\">返回</BUTTON></td></tr></table>";
    s += "</body></html>";
    return s;
}

// The home page (".home.htm"): picture buttons in both conditional blocks, spacer and footer.
inline std::string home_page()
{
    struct Button {
        const char* id;
        const char* stem;
        const char* alt;
    };
    const Button left[] = { { "ButtonVideo", "btn_video", "我要听讲" }, { "ButtonExer", "btn_exer", "我要练习" },
        { "ButtonTest", "btn_test", "我要考试" } };
    const Button right[] = { { "ButtonHelp", "btn_help", "我要帮助" } };
    // The extension passed here includes its dot, unlike the one image_button() takes, so the
    // format puts no dot between stem and extension.
    auto line = [](const Button& b, const char* ext) {
        return format("<input type=\"image\"   STYLE=\"WIDTH:100;HEIGHT:26; margin-top:0px\"  ID=\"%s\"   "
                      "src=\"img/%s_out%s\" onMouseMove=\"this.src='img/%s_in%s'\" "
                      "onMouseOut=\"this.src='img/%s_out%s'\"alt=\"%s\"/>\r\n",
            b.id, b.stem, ext, b.stem, ext, b.stem, ext, b.alt);
    };
    std::string s = "<html xmlns=\"http://www.w3.org/1999/xhtml\"><head></head>";
    s += "<body background=\"img/bg.jpg\" bgproperties=fixed style=\"font-size:12.0pt;color:#ffffff;margin-top:0px;\" >\r\n";
    s += "<style type=\"text/css\" media=\"all\">@import \"css/css.css\";</style>";
    s += "<TABLE WIDTH=100%><TR><TD WIDTH=60% ALIGN=LEFT VALIGN=top>\r\n";
    for (const char* ext : { ".jpg", ".png" }) {
        // The character after the dot picks the condition: 'j' of ".jpg" gives the older versions,
        // anything else the newer. Another extension in the loop would need its own case.
        s += ext[1] == 'j' ? "<!--[if lte IE 6]>\r\n" : "<!--[if gte IE 7]>\r\n";
        for (const auto& b : left)
            s += line(b, ext);
        // The change from the left cell to the right one is inside the conditional block. Reading
        // one block gives two cells, reading both gives three, and reading neither leaves a single
        // empty one.
        s += "</TD>\r\n<TD WIDTH=40% ALIGN=right VALIGN=CENTER>\r\n";
        for (const auto& b : right)
            s += line(b, ext);
        s += "<![endif]-->\r\n";
    }
    s += "</TD></TR></TABLE>\r\n";
    // A table of fixed height with one blank cell keeps the footer below it at the bottom of the
    // page.
    s += "<TABLE WIDTH=100% HEIGHT=468px><TR WIDTH=100% HEIGHT=468px align=\"center\"> <TD>&nbsp;</TD> </TR></table>\r\n";
    s += "<TABLE WIDTH=100% HEIGHT=32px><TR WIDTH=100% HEIGHT=32px align=\"center\">\r\n";
    s += "<TD WIDTH=85% ALIGN=left VALIGN=center style=\"font-size:12.0pt;font-family:宋体;\">版权所有 示例</TD>"
         "<TD WIDTH=15% ALIGN=right VALIGN=center style=\"font-size:12.0pt;font-family:宋体;\"><a href=\"#\" "
         "id=\"ButtonDownload\">5.0</a></TD>";
    s += " </TR></table>\r\n</BODY></HTML>\r\n";
    return s;
}

// A chapter menu (".left.htm"): entries (id, text) of one class, margins given as attributes.
inline std::string left_menu(const char* cls, const std::vector<std::pair<int, std::string>>& entries)
{
    // The page declares gb2312 while this string is still UTF-8, so the declaration is true only
    // after gbk().
    std::string s = "<html><head><title></title><meta http-equiv=\"Content-Type\" content=\"text/html; "
                    "charset=gb2312\"><style type=\"text/css\" media=\"all\">@import \"css/css.css\";</style></head>";
    s += "<body background=\"img/main_left.png\" bgproperties=fixed bgcolor=\"white\" style=\"overflow:hidden\" "
         "leftmargin=\"0\" topmargin=\"0\" marginwidth=\"0\" marginheight=\"0\"><ul class=\"chaptertype\">";
    // Each entry's number becomes the id of its link, while the item around it has only a class.
    // The text is inserted as markup, and no entries leave an empty list.
    for (const auto& [id, text] : entries)
        s += format("<li class=\"title1\"><a href=\"#\" id=\"%d\" class=\"%s\">%s</a></li>", id, cls, text.c_str());
    return s + "</ul></body></html>";
}

// The paper menu (".left.htm" of the exam): a spacer and the random-paper button.
inline std::string paper_menu()
{
    // A plain literal, not a format, so the percent signs in the widths stand single; sending this
    // text through format() would require doubling them.
    return "<html><head><title></title> \r\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">\r\n"
           "</head>\r\n<body background=\"img/test_left.jpg\" bgproperties=fixed bgcolor=\"white\" style=\"overflow:hidden\" "
           "leftmargin=\"0\" topmargin=\"0\" marginwidth=\"0\" marginheight=\"0\">\r\n"
           "<TABLE WIDTH=100% HEIGHT=480px><TR WIDTH=100% HEIGHT=480px align=\"center\"> <TD>&nbsp;</TD> </TR></table>\r\n"
           "<TABLE WIDTH=100% HEIGHT=51px><TR WIDTH=100% HEIGHT=51px align=\"center\">\r\n<TD  ALIGN=CENTER VALIGN=CENTER>\r\n"
           "<input class=\"btnRandom\" type=\"image\"    ID=\"btnRandom\"   src=\"img/btn_random_out.png\" "
           "onMouseMove=\"this.src='img/btn_random_in.png'\" onMouseOut=\"this.src='img/btn_random_out.png'\" alt=\"随机组卷\" />&nbsp;\r\n"
           " </TD></TR></table>\r\n</body></html>";
}

} // namespace html_fixtures
