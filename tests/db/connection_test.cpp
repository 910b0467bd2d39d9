#include "support/temp_dir.h"
#include "db/connection.h"
#include "db/disk_sync.h"
#include "db/recordset.h"
#include "db/schema.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

namespace connection_test {

using qxvtest::TempDir;

struct Db {
    TempDir dir;
    std::string path { dir / "oprecord.mdb" };
    db::Connection conn;
    Db()
    {
        std::string error;
        EXPECT_TRUE(db::create_template_database(path, &error)) << error;
        EXPECT_TRUE(conn.open(path, &error)) << error;
    }
    int count(const std::string& table)
    {
        db::Recordset rs(conn, "SELECT count(*) AS n FROM " + table);
        return *rs.get_int("n");
    }
};

TEST(DbOpen, RefusesWhatIsNotADatabaseAndNeverCreatesOne)
{
    TempDir dir;
    std::string jet("\x00\x01\x00\x00Standard Jet DB\x00\x01\x00\x00\x00", 24);
    jet += std::string(2048 - jet.size(), '\x5a');
    struct Case {
        const char* name;
        bool exists;
        std::string content;
    } cases[] = {
        { "missing", false, "" },
        { "empty file", true, "" },
        { "text", true, std::string(200, 't') },
        { "jet header", true, jet },
    };
    for (const auto& c : cases) {
        std::string path = dir / (std::string(c.name) + ".mdb");
        if (c.exists)
            qxvtest::write_bytes(path, c.content);
        db::Connection conn;
        std::string error;
        EXPECT_FALSE(conn.open(path, &error)) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
        EXPECT_FALSE(conn.is_open()) << c.name;
        EXPECT_EQ(qxvtest::exists(path), c.exists) << c.name << ": the open created a file";
        EXPECT_THROW(conn.execute("SELECT 1"), db::Error) << c.name;
    }
}

// A database named through a symbolic link is refused, so the rows never land where the link
// points; a database in a folder reached through a link opens as usual.
TEST(DbOpen, RefusesALinkAtTheNameButNotInTheFolders)
{
    namespace fs = std::filesystem;
    TempDir dir;
    fs::create_directories(dir / "real");
    std::string error;
    ASSERT_TRUE(db::create_template_database(dir / "real/target.mdb", &error)) << error;
    const std::string before = qxvtest::read_bytes(dir / "real/target.mdb");
    fs::create_symlink(dir / "real/target.mdb", dir / "real/oprecord.mdb");
    db::Connection conn;
    EXPECT_FALSE(conn.open(dir / "real/oprecord.mdb", &error));
    EXPECT_EQ(error, "the database file is a symbolic link");
    EXPECT_EQ(qxvtest::read_bytes(dir / "real/target.mdb"), before);

    fs::create_directory_symlink(dir / "real", dir / "linked");
    EXPECT_TRUE(conn.open(dir / "linked/target.mdb", &error)) << error;
    conn.execute("insert into tb_op_login(f_sessionid) values('x')");
}

TEST(DbOpen, TemplateHoldsEveryTableEmpty)
{
    Db d;
    const char* tables[] = { "tb_op_login", "tb_op_tm", "tb_op_tm_detail", "tb_op_test", "tb_op_video", "tb_st_tm",
        "tb_st_tmmethod", "tb_st_test", "tb_st_video", "tb_randomtest", "tb_localversion", "tb_rawdata", "tb_image",
        "tb_video", "tb_videodata" };
    for (const char* t : tables)
        EXPECT_EQ(d.count(t), 0) << t;
    // Column order is what the writers' statements rely on.
    db::Recordset rs(d.conn, "SELECT * FROM tb_op_video");
    std::string cols;
    for (int i = 0; i < rs.column_count(); ++i)
        cols += rs.column_name(i) + ",";
    EXPECT_EQ(cols, "f_userid,f_sessionid,f_opid,f_kmid,f_zjid,f_zsdid,f_filename,f_startpos,f_endpos,f_start,f_end,"
                    "f_jifen,f_result,f_desc,");
}

// What a database lacks of the schema is found and made, with the template's types and indexes
// or, without a readable template, the schema's own; what it holds stays.
TEST(DbSchema, WhatIsMissingIsFoundAndMadeAndTheRestKept)
{
    for (bool withTemplate : { true, false }) {
        SCOPED_TRACE(withTemplate ? "template" : "no template");
        Db d;
        const std::string templ = d.dir / "0001.dat";
        if (withTemplate) {
            ASSERT_TRUE(db::create_template_database(templ));
        }
        d.conn.execute("insert into tb_st_test(f_userid,f_kmid,f_id,f_score) values('default',1,1,95)");
        d.conn.execute("insert into tb_op_login(f_sessionid) values('s')");
        d.conn.execute("DROP TABLE tb_st_tm");
        d.conn.execute("ALTER TABLE tb_st_test DROP COLUMN f_score");
        auto gaps = db::find_schema_gaps(d.conn);
        ASSERT_TRUE(gaps.has_value());
        EXPECT_TRUE(gaps->any_table);
        EXPECT_EQ(gaps->tables, std::vector<std::string> { "tb_st_tm" });
        EXPECT_EQ(gaps->columns, (std::vector<std::pair<std::string, std::string>> { { "tb_st_test", "f_score" } }));
        std::string error;
        ASSERT_TRUE(db::repair_schema(d.conn, *gaps, templ, &error)) << error;
        EXPECT_TRUE(db::find_schema_gaps(d.conn)->complete());
        EXPECT_TRUE(db::check_schema(d.path, &error)) << error;
        EXPECT_EQ(d.count("tb_op_login"), 1);
        EXPECT_EQ(d.count("tb_st_test"), 1);
        db::Recordset type(d.conn, "SELECT type FROM pragma_table_info('tb_st_test') WHERE name = 'f_score'");
        EXPECT_EQ(type.get_text("type"), "INTEGER");
        db::Recordset index(d.conn, "SELECT count(*) AS n FROM sqlite_master WHERE type = 'index' AND name = 'ix_st_tm'");
        EXPECT_EQ(index.get_int("n"), 1);
    }
    // A file of none of the schema's tables is told apart.
    TempDir dir;
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open((dir / "other.db").c_str(), &raw), SQLITE_OK);
    sqlite3_exec(raw, "CREATE TABLE contacts (name TEXT)", nullptr, nullptr, nullptr);
    sqlite3_close(raw);
    db::Connection other;
    ASSERT_TRUE(other.open(dir / "other.db"));
    auto gaps = db::find_schema_gaps(other);
    ASSERT_TRUE(gaps.has_value());
    EXPECT_FALSE(gaps->any_table);
    EXPECT_FALSE(gaps->complete());
}

TEST(DbExecute, QuotesAndStatementTailsCannotInjectAnything)
{
    Db d;
    d.conn.execute("insert into tb_st_tm(f_userid,f_kmid,f_zjid,f_zsdid,f_id,f_status) values(?,?,?,?,?,?)",
        { "default", 1, 1, 1, 1001, 2 });
    const std::string hostile = "it's'); delete from tb_st_tm; --";
    d.conn.execute("insert into tb_st_video(f_userid,f_kmid,f_filename) values(?,?,?)", { "default", 1, hostile });
    // A second statement after the first is never run, whatever it is.
    d.conn.execute("insert into tb_randomtest(f_kmid,f_testid,f_tmindex,f_tmid,f_jifen) values (1,2,3,1001,1);\r\n"
                   "delete from tb_st_tm;");
    EXPECT_EQ(d.count("tb_st_tm"), 1);
    EXPECT_EQ(d.count("tb_randomtest"), 1);
    db::Recordset rs(d.conn, "SELECT * FROM tb_st_video where f_filename = ?", { hostile });
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(*rs.get_text("f_filename"), hostile);
}

TEST(DbExecute, ErrorsCarrySqliteText)
{
    Db d;
    try {
        d.conn.execute("insert into tb_nothing values(1)");
        FAIL() << "no error";
    } catch (const db::Error& e) {
        EXPECT_NE(std::string(e.what()).find("no such table: tb_nothing"), std::string::npos) << e.what();
    }
    EXPECT_THROW(d.conn.execute("insert into tb_rawdata(f_id) values(?)", {}), db::Error); // too few values
    EXPECT_THROW(d.conn.execute("insert into tb_rawdata(f_id) values(?)", { 1, 2 }), db::Error);
}

TEST(DbRecordset, ReadsFieldsByNameWithNullsAbsent)
{
    Db d;
    EXPECT_TRUE(db::Recordset(d.conn, "SELECT * FROM tb_st_test").empty());
    d.conn.execute("insert into tb_st_test(f_userid,f_kmid,f_id,f_lastchange,f_timeused,f_score) values(?,?,?,?,?,?)",
        { "default", 1, 7, int64_t(0x1'2345'6789), nullptr, -1 });
    d.conn.execute("insert into tb_st_test(f_userid,f_kmid,f_id) values('u',1,8)");
    db::Recordset rs(d.conn, "SELECT * FROM tb_st_test order by f_id");
    ASSERT_FALSE(rs.empty());
    EXPECT_EQ(rs.get_text("F_USERID"), "default");
    EXPECT_EQ(rs.get_int("f_lastchange"), 0x2345'6789); // whole numbers read as 32 bits
    EXPECT_EQ(rs.get_int64("f_lastchange"), 0x1'2345'6789);
    EXPECT_FALSE(rs.get_int("f_timeused").has_value());
    EXPECT_EQ(rs.get_int("f_score"), -1);
    EXPECT_EQ(rs.get_text("f_score"), "-1");
    EXPECT_THROW(rs.get_int("f_nothing"), db::Error);
    rs.move_next();
    EXPECT_EQ(rs.get_int("f_id"), 8);
    rs.move_next();
    EXPECT_TRUE(rs.eof());
    EXPECT_THROW(rs.get_int("f_id"), db::Error);
    db::NumberField one[1];
    EXPECT_THROW(rs.read_numbers(one), db::Error);
    EXPECT_THROW(rs.move_next(), db::Error);
}

// Fields read by position at once: each with its storage class, numbers with their value.
TEST(DbRecordset, ReadsARowsNumbersByPosition)
{
    Db d;
    db::Recordset rs(d.conn, "SELECT 7 AS a, 2.5 AS b, NULL AS c, 'x' AS d, x'00' AS e, 9000000000 AS f");
    db::NumberField row[6];
    rs.read_numbers(row);
    EXPECT_EQ(row[0].type, db::FieldType::Integer);
    EXPECT_EQ(row[0].integer, 7);
    EXPECT_EQ(row[1].type, db::FieldType::Real);
    EXPECT_EQ(row[1].real, 2.5);
    EXPECT_EQ(row[2].type, db::FieldType::Null);
    EXPECT_EQ(row[3].type, db::FieldType::Text);
    EXPECT_EQ(row[4].type, db::FieldType::Blob);
    EXPECT_EQ(row[5].integer, 9000000000);
    db::NumberField more[7];
    EXPECT_THROW(rs.read_numbers(more), db::Error);
}

// A name finds the first column of that name, whatever order the fields are read in.
TEST(DbRecordset, ANameFindsItsFirstColumnInAnyReadingOrder)
{
    Db d;
    db::Recordset rs(d.conn, "SELECT 1 AS a, 2 AS b, 3 AS A, 4 AS c, 5 AS [a_]");
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(rs.get_int("b"), 2);
        EXPECT_EQ(rs.get_int("A"), 1);
        EXPECT_EQ(rs.get_int("c"), 4);
        EXPECT_EQ(rs.get_int("a"), 1);
        EXPECT_EQ(rs.get_int("A_"), 5);
        EXPECT_FALSE(rs.has_column("a "));
        EXPECT_FALSE(rs.has_column("A\x7f"));
    }
}

// A query's statement is kept for the next recordset of the same text: that one starts from its
// first row with its own values, sees the table as it is now, and a statement of a database closed
// since is never handed out.
TEST(DbRecordset, AQueryRunAgainStartsAfreshWithItsOwnValues)
{
    Db d;
    for (int id : { 1, 2, 3 })
        d.conn.execute("insert into tb_st_tm(f_id) values(?)", { id });
    const std::string sql = "SELECT * FROM tb_st_tm where f_id >= ? order by f_id";
    auto ids = [&](int from) {
        std::vector<int> out;
        for (db::Recordset rs(d.conn, sql, { from }); !rs.eof(); rs.move_next())
            out.push_back(*rs.get_int("f_id"));
        return out;
    };
    {
        db::Recordset half(d.conn, sql, { 2 });
        EXPECT_EQ(half.get_int("f_id"), 2);   // left on its first row
    }
    EXPECT_EQ(ids(1), (std::vector<int> { 1, 2, 3 }));
    EXPECT_EQ(ids(3), (std::vector<int> { 3 }));

    d.conn.execute("alter table tb_st_tm add column f_extra integer");
    d.conn.execute("update tb_st_tm set f_extra = f_id * 10");
    {
        db::Recordset rs(d.conn, sql, { 2 });
        EXPECT_EQ(rs.get_int("f_extra"), 20);
    }

    auto before = std::make_unique<db::Recordset>(d.conn, sql, db::Params { 1 });
    d.conn.close();
    ASSERT_TRUE(d.conn.open(d.path));
    before.reset();
    d.conn.execute("delete from tb_st_tm where f_id = 1");
    EXPECT_EQ(ids(1), (std::vector<int> { 2, 3 }));
}

TEST(DbRecordset, AddsARowWithAChunkAndReadsItBackInChunks)
{
    Db d;
    {
        db::Recordset rs(d.conn, "SELECT * FROM tb_rawdata where f_id = 0");
        EXPECT_TRUE(rs.empty());
        rs.add_new();
        rs.set_field("f_id", 0);
        rs.append_chunk("f_data", { 0x78, 0x56 });
        rs.append_chunk("f_data", { 0x34, 0x12 });
        rs.update();
    }
    db::Recordset rs(d.conn, "SELECT * FROM tb_rawdata where f_id = 0");
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.actual_size("f_data"), 4u);
    EXPECT_EQ(rs.get_chunk("f_data", 3), (db::Blob { 0x78, 0x56, 0x34 }));
    EXPECT_EQ(rs.get_chunk("f_data", 3), (db::Blob { 0x12 }));
    EXPECT_TRUE(rs.get_chunk("f_data", 3).empty());
    EXPECT_THROW(db::Recordset(d.conn, "SELECT 1 AS x").add_new(), db::Error);
}

TEST(DbClose, EveryLaterCallFailsCleanly)
{
    Db d;
    d.conn.execute("insert into tb_st_tm(f_id) values(1)");
    d.conn.execute("insert into tb_st_tm(f_id) values(2)");
    db::Recordset open_rs(d.conn, "SELECT * FROM tb_st_tm");
    d.conn.close();
    d.conn.close();
    EXPECT_FALSE(d.conn.is_open());
    EXPECT_THROW(d.conn.execute("delete from tb_st_tm"), db::Error);
    EXPECT_THROW(db::Recordset(d.conn, "SELECT * FROM tb_st_tm"), db::Error);
    // A recordset opened before the close neither reads nor crashes.
    EXPECT_THROW(open_rs.get_int("f_id"), db::Error);
    EXPECT_THROW(open_rs.move_next(), db::Error);
    { db::Transaction t(d.conn); } // nothing to do on a closed connection
    // Reopening works and the rows are still there.
    ASSERT_TRUE(d.conn.open(d.path));
    EXPECT_EQ(d.count("tb_st_tm"), 2);
}

TEST(DbThreads, ConcurrentWritersAndATransactionLoseNothing)
{
    Db d;
    std::thread worker([&] {
        for (int i = 0; i < 200; ++i)
            d.conn.execute("insert into tb_localversion(f_filename,f_path,f_version) values('autoupdate.exe','',?)",
                { i });
    });
    {
        db::Transaction t(d.conn);
        for (int i = 0; i < 200; ++i)
            d.conn.execute("insert into tb_st_tm(f_userid,f_id,f_status) values('default',?,0)", { 1001 + i });
    }
    for (int i = 0; i < 50; ++i) {
        db::Recordset rs(d.conn, "SELECT count(*) AS n FROM tb_st_tm");
        EXPECT_GE(*rs.get_int("n"), 200);
    }
    worker.join();
    EXPECT_EQ(d.count("tb_st_tm"), 200);
    EXPECT_EQ(d.count("tb_localversion"), 200);
}

// A group of statements reaches the file whole or not at all: leaving the scope by an exception
// rolls back, also for a transaction that began while another exception was already in flight
// and ends normally (a writer run from a destructor during unwinding commits its own rows).
// A report holds one read transaction over its thousands of statements. What the program writes
// meanwhile through the same connection (a timer while a message box shows, the update thread)
// still commits by itself; only the checkpoint that puts the log into the file waits for its end.
TEST(DbReadSnapshot, WritesMeanwhileCommitAndTheCheckpointFollowsItsEnd)
{
    Db d;
    ASSERT_TRUE(db::use_write_ahead_log(d.conn));
    d.conn.execute("insert into tb_st_tm(f_id) values(1)");
    {
        db::ReadSnapshot snapshot(d.conn);
        EXPECT_TRUE(snapshot.held());
        d.conn.execute("insert into tb_st_tm(f_id) values(2)");
        {
            db::Transaction t(d.conn);
            ASSERT_TRUE(t.begun());
            d.conn.execute("insert into tb_st_tm(f_id) values(3)");
            EXPECT_TRUE(t.commit());
        }
        EXPECT_EQ(d.count("tb_st_tm"), 3);
        db::Connection other;
        ASSERT_TRUE(other.open(d.path));
        EXPECT_EQ(*db::Recordset(other, "SELECT count(*) AS n FROM tb_st_tm").get_int("n"), 3);
        EXPECT_FALSE(db::sync_to_disk(d.conn));
    }
    EXPECT_TRUE(db::sync_to_disk(d.conn));

    // A snapshot outlives the connection's close cleanly, and a closed connection holds none.
    auto kept = std::make_unique<db::ReadSnapshot>(d.conn);
    EXPECT_TRUE(kept->held());
    d.conn.close();
    kept.reset();
    EXPECT_FALSE(db::ReadSnapshot(d.conn).held());
}

TEST(DbTransaction, CommitsOnlyCompleteGroups)
{
    Db d;
    auto insert = [&](int id) { d.conn.execute("insert into tb_st_tm(f_id) values(?)", { id }); };
    {
        db::Transaction t(d.conn);
        insert(1);
    }
    EXPECT_EQ(d.count("tb_st_tm"), 1) << "left normally: committed";
    try {
        db::Transaction t(d.conn);
        insert(2);
        throw std::runtime_error("interrupted");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(d.count("tb_st_tm"), 1) << "left by an exception: rolled back";
    struct WritesWhenDestroyed {
        Db& d;
        ~WritesWhenDestroyed()
        {
            db::Transaction t(d.conn);
            d.conn.execute("insert into tb_st_tm(f_id) values(3)");
        }
    };
    try {
        WritesWhenDestroyed w { d };
        throw std::runtime_error("unwinding");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(d.count("tb_st_tm"), 2) << "begun during unwinding, left normally: committed";
    {
        db::Transaction t(d.conn);
        insert(4);
        t.rollback();
        EXPECT_FALSE(t.commit());
    }
    EXPECT_EQ(d.count("tb_st_tm"), 2) << "rolled back explicitly";
    {
        db::Transaction t(d.conn);
        EXPECT_TRUE(t.begun());
        insert(5);
        EXPECT_TRUE(t.commit());
        EXPECT_FALSE(t.commit());
    }
    EXPECT_EQ(d.count("tb_st_tm"), 3);
}

// A full file: the statement fails with SQLITE_FULL and the group never reports success.
TEST(DbTransaction, AFullFileFailsTheGroup)
{
    Db d;
    db::Recordset pages(d.conn, "PRAGMA page_count");
    int64_t count = *pages.get_int(pages.column_name(0));
    d.conn.execute("PRAGMA max_page_count = " + std::to_string(count));
    std::string blob(20000, 'x');
    int code = 0;
    try {
        db::Transaction t(d.conn);
        d.conn.execute("insert into tb_st_tm(f_id) values(1)");
        d.conn.execute("insert into tb_videodata(f_filename,f_video) values('a',?)", { db::Blob(blob.begin(), blob.end()) });
        ADD_FAILURE() << "the insert should not fit";
    } catch (const db::Error& e) {
        code = e.code();
    }
    EXPECT_EQ(code, SQLITE_FULL);
    EXPECT_EQ(d.count("tb_st_tm"), 0);
    EXPECT_EQ(d.count("tb_videodata"), 0);
}

TEST(DbSchema, CheckFindsMissingTablesAndColumnsAndNonDatabases)
{
    TempDir dir;
    auto make = [&](const std::string& name, const char* ddl) {
        std::string path = dir / name;
        sqlite3* raw = nullptr;
        sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        sqlite3_exec(raw, ddl, nullptr, nullptr, nullptr);
        sqlite3_close_v2(raw);
        return path;
    };
    std::string good = dir / "good.dat";
    ASSERT_TRUE(db::create_template_database(good));
    std::string ddl = db::schema_ddl();
    std::string noLogin = ddl;
    noLogin.erase(0, noLogin.find('\n') + 1); // without tb_op_login
    std::string narrow = ddl;
    narrow.replace(narrow.find("f_status INTEGER);\nCREATE TABLE tb_st_tmmethod"), 17, "f_other INTEGER)");
    struct Case {
        std::string path;
        bool ok;
        const char* names;
    } cases[] = {
        { good, true, "" },
        { make("empty.dat", ""), false, "tb_op_login" },
        { make("no_login.dat", noLogin.c_str()), false, "tb_op_login" },
        { make("narrow.dat", narrow.c_str()), false, "tb_st_tm" },
        { dir / "missing.dat", false, "" },
    };
    qxvtest::write_bytes(dir / "text.dat", std::string(3000, 'g'));
    qxvtest::write_bytes(dir / "zero.dat", "");
    for (const auto& c : cases) {
        std::string error;
        EXPECT_EQ(db::check_schema(c.path, &error), c.ok) << c.path;
        EXPECT_NE(error.find(c.names), std::string::npos) << c.path << ": " << error;
    }
    for (const char* name : { "text.dat", "zero.dat" }) {
        std::string error;
        EXPECT_FALSE(db::check_schema(dir / name, &error)) << name;
        EXPECT_FALSE(error.empty()) << name;
        EXPECT_EQ(std::filesystem::file_size(dir / name), std::string(name) == "zero.dat" ? 0u : 3000u) << name;
    }
}

} // namespace connection_test

namespace connection_test {

// The plan SQLite picks for a statement, its lines joined.
std::string QueryPlan(db::Connection& conn, const std::string& sql)
{
    std::string plan;
    for (db::Recordset rs(conn, "EXPLAIN QUERY PLAN " + sql, { std::string("s1") }); !rs.eof(); rs.move_next())
        plan += rs.get_text("detail").value_or("") + "\n";
    return plan;
}

// The template has no indexes for the reports' per-run reads; opening makes them once, in one
// commit, a database that has them is not written to, and a read-only one keeps working without
// them.
TEST(DbSchema, QueryIndexesAreMadeOnceAndAReadOnlyFileWorksWithout)
{
    Db d;
    const std::string perRun = "select * from tb_op_tm where f_sessionid = ? and f_opid like 'op%' order by f_start";
    EXPECT_EQ(QueryPlan(d.conn, perRun).find("USING INDEX"), std::string::npos);
    // The file's change counter (header bytes 24-27) counts its commits: all are made in one.
    auto commits = [&] {
        std::string header = qxvtest::read_bytes(d.path).substr(24, 4);
        return uint32_t(uint8_t(header[0])) << 24 | uint32_t(uint8_t(header[1])) << 16 | uint32_t(uint8_t(header[2])) << 8
            | uint32_t(uint8_t(header[3]));
    };
    uint32_t commitsBefore = commits();
    std::string error;
    ASSERT_TRUE(db::create_query_indexes(d.conn, &error)) << error;
    EXPECT_EQ(commits(), commitsBefore + 1);
    for (const char* sql : { "select * from tb_op_tm where f_sessionid = ? and f_opid like 'op%' order by f_start",
             "select * from tb_op_video where f_sessionid = ? order by f_start",
             "select * from tb_op_test where f_sessionid = ? order by f_start" }) {
        std::string plan = QueryPlan(d.conn, sql);
        EXPECT_NE(plan.find("USING INDEX ix_op_"), std::string::npos) << sql << "\n" << plan;
        EXPECT_EQ(plan.find("TEMP B-TREE"), std::string::npos) << sql << "\n" << plan;
    }
    d.conn.close();

    // Made once: opening again writes nothing.
    std::string before = qxvtest::read_bytes(d.path);
    ASSERT_TRUE(d.conn.open(d.path));
    EXPECT_TRUE(db::create_query_indexes(d.conn));
    d.conn.close();
    EXPECT_EQ(qxvtest::read_bytes(d.path), before);

    // A file of a later write version is read-only to SQLite (even for root): no indexes, an error
    // that says why, and the rows still read.
    TempDir dir;
    std::string ro = dir / "readonly.mdb";
    ASSERT_TRUE(db::create_template_database(ro));
    {
        db::Connection w;
        ASSERT_TRUE(w.open(ro));
        w.execute("insert into tb_op_login(f_sessionid) values('s1')");
    }
    std::string bytes = qxvtest::read_bytes(ro);
    bytes[18] = 3;
    ASSERT_TRUE(qxvtest::write_bytes(ro, bytes));
    db::Connection r;
    ASSERT_TRUE(r.open(ro, &error)) << error;
    error.clear();
    EXPECT_FALSE(db::create_query_indexes(r, &error));
    EXPECT_NE(error.find("readonly"), std::string::npos) << error;
    db::Recordset rs(r, "select count(*) as n from tb_op_login");
    EXPECT_EQ(rs.get_int("n"), 1);
}

} // namespace connection_test
