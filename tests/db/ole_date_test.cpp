/*
 * Checks the conversion between date texts and OLE dates, which count days from 1899-12-30 and
 * hold the time of day as the fraction. One test runs the same numbers through SQL arithmetic in a
 * database file it creates for itself, and the last covers the statement text written with its
 * parameters filled in. The tests share no state and can run in any order.
 */
#include "support/temp_dir.h"
#include "db/connection.h"
#include "db/ole_date.h"
#include "db/param.h"
#include "db/recordset.h"
#include "db/schema.h"

#include <gtest/gtest.h>

namespace ole_date_test {

TEST(OleDate, ConvertsBothWays)
{
    struct Case {
        const char* text;
        double date;
    } cases[] = {
        { "1899-12-30 00:00:00", 0.0 },
        { "1900-01-01 00:00:00", 2.0 },
        { "1970-01-01 12:00:00", 25569.5 },
        { "2013-05-06 10:11:12", 41400.42444444 },
        { "2000-02-29 23:59:59", 36585.99998843 },
        { "2038-01-19 03:14:08", 50424.13481481 },
        { "0100-01-01 00:00:00", -657434.0 },
        { "9999-12-31 23:59:59", 2958465.99998843 },
    };
    // The text written into a string that held a longer one before.
    std::string reused(40, 'x');
    for (const auto& c : cases) {
        auto parsed = db::parse_ole_date(c.text);
        ASSERT_TRUE(parsed) << c.text;
        // The table is rounded to eight decimals, so equality would fail; 1e-7 of a day is under
        // 0.01 s, so an error of one second still shows.
        EXPECT_NEAR(*parsed, c.date, 1e-7) << c.text;
        EXPECT_EQ(db::format_ole_date(*parsed), c.text);
        // This overload must replace all 40 old characters, or a tail of x would remain.
        db::format_ole_date(*parsed, reused);
        EXPECT_EQ(reused, c.text);
    }
    db::format_ole_date(-1e7, reused);   // beyond the usual years: the long form
    EXPECT_EQ(reused, db::format_ole_date(-1e7));
    // Missing seconds count as 0.
    EXPECT_NEAR(*db::parse_ole_date("2013-05-06 10:11"), db::ole_date(2013, 5, 6, 10, 11, 0), 1e-9);
}

TEST(OleDate, RefusesMalformedTexts)
{
    for (const char* bad : { "", "2013-05-06", "2013-13-01 00:00:00", "2013-02-29 00:00:00", "2013-05-06 24:00:00",
             "2013-05-06 10:11:12x", "yesterday" })
        EXPECT_FALSE(db::parse_ole_date(bad)) << bad;
}

TEST(OleDate, DifferencesAreDaysInSql)
{
    qxvtest::TempDir dir;
    ASSERT_TRUE(db::create_template_database(dir / "o.mdb"));
    db::Connection conn;
    ASSERT_TRUE(conn.open(dir / "o.mdb"));
    conn.execute("insert into tb_op_login (f_sessionid,f_kmid,f_userid,f_start,f_end,f_jifen) values(?,?,?,?,?,?)",
        { "s1", 1, "default", db::ole_date(2013, 5, 6, 10, 0, 0), db::ole_date(2013, 5, 6, 16, 0, 0), 1 });
    conn.execute("insert into tb_op_login (f_sessionid,f_kmid,f_userid,f_start,f_end,f_jifen) values(?,?,?,?,?,?)",
        { "s2", 1, "default", db::ole_date(2013, 5, 7, 23, 0, 0), db::ole_date(2013, 5, 8, 1, 0, 0), 1 });
    db::Recordset rs(conn, "select count(*) as total, sum(f_end - f_start) as diff from tb_op_login");
    EXPECT_EQ(rs.get_int("total"), 2);
    // 6 h and 2 h make 8 h; the second row passes midnight without special handling.
    EXPECT_NEAR(*rs.get_double("diff"), 8.0 / 24.0, 1e-9);
    db::Recordset first(conn, "select * from tb_op_login order by f_start");
    EXPECT_EQ(first.get_text("f_sessionid"), "s1");
}

TEST(FormatSql, WritesLiteralsForTheLog)
{
    // The question mark inside quotes is text and uses up no parameter.
    EXPECT_EQ(db::format_sql("insert into t values(?,?,'?',?,?)", { "it's", 5, 1.5, nullptr }),
        "insert into t values('it''s',5,'?',1.5,NULL)");
    EXPECT_EQ(db::format_sql("x = ?", { db::Blob { 0xAB, 0x01 } }), "x = X'AB01'");
    // A mark without a parameter stays as it is.
    EXPECT_EQ(db::format_sql("a = ? and b = ?", { 1 }), "a = 1 and b = ?");
}

} // namespace ole_date_test
