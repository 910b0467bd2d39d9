/*
 * Checks how addresses become absolute file paths, with one table for whole locations and one for
 * references resolved against a page's folder. Each row pairs an input with the path expected, or
 * with nullopt where no local path comes out, and a row that fails prints its input while the rest
 * still run.
 */
#include "html/location.h"

#include <gtest/gtest.h>

namespace location_test {

using namespace html;

TEST(Location, WhatNavigationAccepts)
{
    struct Case {
        const char* location;
        std::optional<std::string> path;
    };
    // A percent sign not followed by hex digits stays: "100%/a.htm" is kept, while "a%20b.htm"
    // becomes "a b.htm". Backslashes turn into slashes, outer blanks go, and "/opt/./x/../a.htm"
    // folds to "/opt/a.htm".
    const Case cases[] = {
        { "/opt/qxv/pf_blue/.exer.htm", "/opt/qxv/pf_blue/.exer.htm" },
        { "/opt/qxv\\pf_blue\\.exer.htm", "/opt/qxv/pf_blue/.exer.htm" },
        { "file:///opt/qxv\\pf_blue\\TestProgress.htm", "/opt/qxv/pf_blue/TestProgress.htm" },
        { "file:///opt/%E7%BB%83%E4%B9%A0/a%20b.htm", "/opt/练习/a b.htm" },
        { "file:///opt/练习 1/a.htm", "/opt/练习 1/a.htm" },
        { "file://localhost/opt/a.htm", "/opt/a.htm" },
        { "file:///opt/100%/a.htm", "/opt/100%/a.htm" },
        { "  /opt/./x/../a.htm ", "/opt/a.htm" },
        { "about:blank", std::nullopt },
        { "ABOUT:BLANK", std::nullopt },
        { "http://example.com/a.htm", std::nullopt },
        { "", std::nullopt },
    };
    for (const auto& c : cases)
        EXPECT_EQ(location_to_path(c.location), c.path) << c.location;
}

TEST(Location, ReferencesInsideAPage)
{
    struct Case {
        const char* href;
        std::optional<std::string> path;
    };
    // From "/opt/pf_blue", "../dat/x.htm?q=1#top" goes up to "/opt" and loses its query and
    // fragment. Four steps up from a folder two deep stop at the root.
    const Case cases[] = {
        { "img/btn_exer_out.png", "/opt/pf_blue/img/btn_exer_out.png" },
        { "css/css.css", "/opt/pf_blue/css/css.css" },
        { "../dat/x.htm?q=1#top", "/opt/dat/x.htm" },
        { "img\\a.png", "/opt/pf_blue/img/a.png" },
        { "/abs/a.png", "/abs/a.png" },
        { "file:///abs/b.png", "/abs/b.png" },
        { "../../../../etc/passwd", "/etc/passwd" },
        { "javascript:hideaction(action1)", std::nullopt },
        { "http://example.com/x.png", std::nullopt },
        { "#", std::nullopt },
        { "", std::nullopt },
    };
    for (const auto& c : cases)
        EXPECT_EQ(resolve_reference("/opt/pf_blue", c.href), c.path) << c.href;
    // A page made in memory has no folder: its relative references lead nowhere.
    EXPECT_EQ(resolve_reference("", "img/a.png"), std::nullopt);
    EXPECT_EQ(resolve_reference("", "/abs/a.png"), "/abs/a.png");
}

} // namespace location_test
