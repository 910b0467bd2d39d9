// The in-memory media source: the paced byte stream, queued and synchronous reads through the
// output pin, flushing, the pin's media types and connection, and sample spans that must not read
// outside the stream or the sample.
#include "engine/CAsyncReader.h"
#include "engine/CMemStream.h"

#include "platform/base/clock.h"
#include "platform/runtime/driver.h"

#include <gtest/gtest.h>

#include <cstring>
#include <numeric>
#include <vector>

namespace media_source_test {

std::vector<uint8_t> Counting(size_t n)
{
    std::vector<uint8_t> v(n);
    std::iota(v.begin(), v.end(), uint8_t(0));
    return v;
}

class MemSourceTest : public ::testing::Test {
protected:
    plat::Driver drv;
    std::vector<uint8_t> bytes = Counting(1000);
    CMemStream stream { bytes.data(), int64_t(bytes.size()) };
    CMediaType mt { MEDIATYPE_Stream, MEDIASUBTYPE_Avi };
    HRESULT hr { E_FAIL };
    CMemReader reader { &stream, &mt, &hr };
    CAsyncOutputPin& pin { *reader.GetPin(0) };
};

TEST_F(MemSourceTest, StreamPositionsAndReads)
{
    struct {
        int64_t pos;
        HRESULT hr;
        int64_t after; // the position afterwards
    } cases[] = { { 10, S_OK, 10 }, { -1, S_FALSE, 10 }, { 1000, S_OK, 1000 }, { 1001, S_FALSE, 1000 }, { 0, S_OK, 0 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pos);
        EXPECT_EQ(stream.SetPointer(c.pos), c.hr);
        // Where the stream stands shows in what a read returns.
        uint8_t b = 0xEE;
        uint32_t got = 9;
        ASSERT_EQ(stream.Read(&b, 1, false, &got), S_OK);
        EXPECT_EQ(got, c.after < 1000 ? 1u : 0u);
        if (got) {
            EXPECT_EQ(b, uint8_t(c.after));
        }
        stream.SetPointer(c.after);
    }
    // A read is cut to what remains.
    std::vector<uint8_t> buf(100);
    uint32_t got = 0;
    stream.SetPointer(950);
    ASSERT_EQ(stream.Read(buf.data(), 100, false, &got), S_OK);
    EXPECT_EQ(got, 50u);
    EXPECT_EQ(buf[49], uint8_t(999));
    int64_t available = -1;
    EXPECT_EQ(stream.Size(&available), 1000);
    EXPECT_EQ(available, 1000);
}

TEST(MemStreamPace, BytesArriveAtTheRate)
{
    plat::Driver drv;
    std::vector<uint8_t> bytes = Counting(1000);
    CMemStream paced(bytes.data(), 1000, 10); // 10 bytes a millisecond
    uint32_t start = plat::tick_count();
    int64_t available = -1;
    paced.Size(&available);
    EXPECT_EQ(available, 0);

    std::vector<uint8_t> buf(1000);
    uint32_t got = 0;
    ASSERT_EQ(paced.Read(buf.data(), 1000, false, &got), S_OK);
    EXPECT_EQ(got, 1000u);
    EXPECT_GE(plat::tick_count() - start, 100u);
    paced.Size(&available);
    EXPECT_EQ(available, 1000);

    // A rate of 0 would divide by zero and never deliver: it reads as no limit.
    CMemStream zero(bytes.data(), 1000, 0);
    uint32_t before = plat::tick_count();
    zero.SetPointer(500);
    ASSERT_EQ(zero.Read(buf.data(), 10, false, &got), S_OK);
    EXPECT_EQ(got, 10u);
    EXPECT_EQ(buf[0], uint8_t(500 % 256));
    EXPECT_EQ(plat::tick_count(), before);
}

TEST_F(MemSourceTest, QueuedReadsComeBackWithTheirSampleAndAreCutAtTheEnd)
{
    ASSERT_EQ(hr, S_OK);
    CMediaSample a(100), b(100);
    a.SetTime(10 * kUnitsPerByte, 60 * kUnitsPerByte);
    b.SetTime(980 * kUnitsPerByte, 1080 * kUnitsPerByte); // passes the end
    ASSERT_EQ(pin.Request(&a, 1), S_OK);
    ASSERT_EQ(pin.Request(&b, 2), S_OK);
    int64_t start = 0, stop = 0;
    b.GetTime(&start, &stop);
    EXPECT_EQ(stop, 1000 * kUnitsPerByte);

    CMediaSample* got = nullptr;
    uintptr_t cookie = 0;
    ASSERT_EQ(pin.WaitForNext(5000, &got, &cookie), S_OK);
    EXPECT_EQ(got, &a);
    EXPECT_EQ(cookie, 1u);
    EXPECT_EQ(a.GetActualDataLength(), 50);
    EXPECT_EQ(a.GetPointer()[0], 10);
    ASSERT_EQ(pin.WaitForNext(5000, &got, &cookie), S_OK);
    EXPECT_EQ(got, &b);
    EXPECT_EQ(b.GetActualDataLength(), 20);
    EXPECT_EQ(b.GetPointer()[19], uint8_t(999));

    // Nothing queued: the wait ends at its time-out.
    EXPECT_EQ(pin.WaitForNext(50, &got, &cookie), VFW_E_TIMEOUT);
    EXPECT_EQ(got, nullptr);

    // Synchronous reads bypass the queue.
    CMediaSample c(10);
    c.SetTime(0, 10 * kUnitsPerByte);
    EXPECT_EQ(pin.SyncReadAligned(&c), S_OK);
    EXPECT_EQ(c.GetActualDataLength(), 10);
    uint8_t buf[5] {};
    EXPECT_EQ(pin.SyncRead(997, 5, buf), S_FALSE); // short: only 3 bytes remain
    EXPECT_EQ(buf[2], uint8_t(999));
    int64_t total = 0, available = 0;
    EXPECT_EQ(pin.Length(&total, &available), S_OK);
    EXPECT_EQ(total, 1000);
}

TEST_F(MemSourceTest, FlushRefusesRequestsAndReleasesWaiters)
{
    CMediaSample a(100);
    a.SetTime(0, 100 * kUnitsPerByte);
    ASSERT_EQ(pin.BeginFlush(), S_OK);
    EXPECT_EQ(pin.Request(&a, 1), VFW_E_WRONG_STATE);
    CMediaSample* got = nullptr;
    // A waiter does not wait out its time during a flush.
    EXPECT_EQ(pin.WaitForNext(60000, &got, nullptr), VFW_E_WRONG_STATE);
    ASSERT_EQ(pin.EndFlush(), S_OK);
    ASSERT_EQ(pin.Request(&a, 1), S_OK);
    ASSERT_EQ(pin.WaitForNext(5000, &got, nullptr), S_OK);
    EXPECT_EQ(got, &a);
    EXPECT_EQ(a.GetActualDataLength(), 100);
}

// A stream whose reads take 100 ms of clock time and say when one has begun.
class SlowStream : public CAsyncStream {
public:
    HRESULT SetPointer(int64_t) override { return S_OK; }
    HRESULT Read(uint8_t* pb, uint32_t n, bool, uint32_t* got) override
    {
        entered.set();
        plat::sleep_ms(100);
        std::memset(pb, 7, n);
        *got = n;
        return S_OK;
    }
    int64_t Size(int64_t* available) override
    {
        if (available)
            *available = 1000;
        return 1000;
    }
    uint32_t Alignment() override { return 1; }
    void Lock() override { }
    void Unlock() override { }
    plat::Event entered { true };
};

TEST(MemSourceFlush, AFlushWaitsForTheReadUnderWayAndReturnsTheQueuedOnesUnread)
{
    plat::Driver drv;
    SlowStream slow;
    CAsyncReadEngine engine(&slow);
    std::vector<uint8_t> a(10), b(10);
    ASSERT_EQ(engine.Request(0, 10, true, a.data(), nullptr, 1), S_OK);
    ASSERT_TRUE(slow.entered.wait(5000)); // the worker is inside the first read
    ASSERT_EQ(engine.Request(10, 10, true, b.data(), nullptr, 2), S_OK);
    uint32_t t0 = plat::tick_count();
    ASSERT_EQ(engine.BeginFlush(), S_OK);
    EXPECT_GE(plat::tick_count() - t0, 100u); // it waited for the read under way to end

    // The queued read went to the done list first, unread and still timed out; the one under way
    // finished; then the flush turns waiters away.
    uintptr_t cookie = 0;
    uint32_t got = 0;
    EXPECT_EQ(engine.WaitForNext(0, nullptr, &cookie, &got), VFW_E_TIMEOUT);
    EXPECT_EQ(cookie, 2u);
    EXPECT_EQ(engine.WaitForNext(0, nullptr, &cookie, &got), S_OK);
    EXPECT_EQ(cookie, 1u);
    EXPECT_EQ(got, 10u);
    EXPECT_EQ(a[9], 7);
    EXPECT_EQ(b[0], 0);
    EXPECT_EQ(engine.WaitForNext(0, nullptr, &cookie, &got), VFW_E_WRONG_STATE);
    ASSERT_EQ(engine.EndFlush(), S_OK);
    EXPECT_EQ(engine.WaitForNext(10, nullptr, &cookie, &got), VFW_E_TIMEOUT);
}

TEST_F(MemSourceTest, SampleSpansOutsideTheStreamOrTheSampleAreRefused)
{
    struct {
        const char* name;
        long size;
        int64_t start, stop;
    } cases[] = {
        { "backwards", 100, 50 * kUnitsPerByte, 10 * kUnitsPerByte },
        { "before the start", 100, -10 * kUnitsPerByte, 10 * kUnitsPerByte },
        { "longer than the sample", 10, 0, 100 * kUnitsPerByte },
        { "past the end", 100, 2000 * kUnitsPerByte, 2010 * kUnitsPerByte },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CMediaSample s(c.size);
        s.SetTime(c.start, c.stop);
        EXPECT_EQ(pin.Request(&s, 0), E_INVALIDARG);
        EXPECT_EQ(pin.SyncReadAligned(&s), E_INVALIDARG);
    }
    CMediaSample untimed(10);
    EXPECT_TRUE(FAILED(pin.Request(&untimed, 0)));
}

TEST_F(MemSourceTest, PinTypesConnectionAndAllocator)
{
    EXPECT_EQ(reader.GetPin(1), nullptr);
    EXPECT_STREQ(pin.Name(), "Output");

    CMediaType got {};
    EXPECT_EQ(pin.GetMediaType(0, &got), S_OK);
    EXPECT_TRUE(got.subtype == MEDIASUBTYPE_Avi);
    EXPECT_EQ(pin.GetMediaType(-1, &got), E_INVALIDARG);
    EXPECT_EQ(pin.GetMediaType(1, &got), VFW_S_NO_MORE_ITEMS);
    CMediaType wave { MEDIATYPE_Stream, MEDIASUBTYPE_WAVE };
    EXPECT_EQ(pin.CheckMediaType(&wave), S_FALSE);

    // A peer that never asks for the pull interface cannot connect; one that asks can, once.
    EXPECT_EQ(reader.Connect([](CAsyncOutputPin&) { return S_OK; }, nullptr), VFW_E_NO_TRANSPORT);
    EXPECT_FALSE(pin.IsConnected());
    EXPECT_EQ(reader.Connect([](CAsyncOutputPin&) { return S_OK; }, &wave), E_FAIL);
    auto asks = [](CAsyncOutputPin& p) {
        CAsyncOutputPin* r = nullptr;
        return p.QueryAsyncReader(&r);
    };
    EXPECT_EQ(reader.Connect(asks, nullptr), S_OK);
    EXPECT_TRUE(pin.IsConnected());
    EXPECT_EQ(pin.CompleteConnect(), S_OK);
    EXPECT_EQ(pin.BreakConnect(), S_OK);
    EXPECT_EQ(pin.CompleteConnect(), VFW_E_NO_TRANSPORT);

    // A reader without a subtype takes any subtype of its major type.
    CMediaType any { MEDIATYPE_Stream, GUID {} };
    HRESULT hr2 = E_FAIL;
    CMemReader open(&stream, &any, &hr2);
    EXPECT_EQ(open.GetPin(0)->CheckMediaType(&wave), S_OK);

    // The allocator: an alignment of 0 becomes the stream's; a preferred allocator that refuses
    // gives way to a plain one.
    struct Refusing : CMemAllocator {
        HRESULT SetProperties(const ALLOCATOR_PROPERTIES&, ALLOCATOR_PROPERTIES*) override { return E_FAIL; }
    };
    ALLOCATOR_PROPERTIES props;
    props.cBuffers = 2;
    props.cbBuffer = 512;
    std::shared_ptr<CMemAllocator> actual;
    auto refusing = std::make_shared<Refusing>();
    ASSERT_EQ(pin.RequestAllocator(refusing, &props, &actual), S_OK);
    ASSERT_TRUE(actual);
    EXPECT_NE(actual.get(), refusing.get());
    EXPECT_EQ(props.cbAlign, 1);
    EXPECT_EQ(actual->GetBuffer()->GetSize(), 512);
    auto preferred = std::make_shared<CMemAllocator>();
    ASSERT_EQ(pin.RequestAllocator(preferred, &props, &actual), S_OK);
    EXPECT_EQ(actual.get(), preferred.get());
}

} // namespace media_source_test
