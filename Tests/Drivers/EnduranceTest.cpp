/*
 * Runs a compiled project against a Modbus server in the same process, through thousands of passes
 * and repeated outages, and checks that the heap, the open files and the threads don't grow. The
 * allocator's functions are replaced by ones that keep one atomic count of the bytes held; under a
 * sanitizer its own figure is read instead. WorkRound touches the keys, SwitchPlc takes the server
 * away or brings it back, and the test alternates the two. One outage goes by before the first
 * measurement, so that only growth after the warm-up counts.
 */
#include "Support/Test.h"

#include "PlavEx/display/charts/UnitTrend.h"
#include "PlavEx/parts/actions/UnitActJump.h"
#include "PlavEx/parts/actions/UnitActWindow.h"
#include "PlavEx/transfer/ComList.h"
#include "PlcSupport/ModbusServer.h"
#include "PlcSupport/PortsRig.h"
#include "RuntimeSupport/Compiled.h"
#include "RuntimeSupport/Rig.h"

#include <QDeadlineTimer>
#include <QDir>

#include <atomic>
#include <cerrno>
#include <malloc.h>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define PLAVENOR_SANITIZED
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

#ifdef PLAVENOR_SANITIZED
constexpr int kEndurancePasses = 10'000;

qint64 HeapBytes()
{
    return qint64(__sanitizer_get_current_allocated_bytes());
}
#else
constexpr int kEndurancePasses = 100'000;

/// The bytes of the blocks that are allocated and not yet freed. The allocator's own figures would also count the
/// freed blocks that each thread keeps for its next allocations, and how many those are depends on which thread ran
/// when, which a busy machine changes.
std::atomic<qint64> g_heldBytes = 0;

qint64 HeapBytes()
{
    // Relaxed order is enough, as the count guards no other data.
    return g_heldBytes.load(std::memory_order_relaxed);
}

// Counts the usable size and not the requested one, because free gets only the pointer and has to
// subtract exactly what was added here.
void Hold(void* block)
{
    if (block)
        g_heldBytes.fetch_add(qint64(malloc_usable_size(block)), std::memory_order_relaxed);
}

void Release(void* block)
{
    if (block)
        g_heldBytes.fetch_sub(qint64(malloc_usable_size(block)), std::memory_order_relaxed);
}
#endif

} // namespace

#ifndef PLAVENOR_SANITIZED
// Every way into the allocator goes through these, so that the count stays whole.
extern "C" {
// The C library's own entry points do the work; calling malloc from its replacement would recurse
// without end.
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* block, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
void* __libc_valloc(size_t size);
void* __libc_pvalloc(size_t size);
void __libc_free(void* block);

void* malloc(size_t size) noexcept
{
    void* const block = __libc_malloc(size);
    Hold(block);
    return block;
}

void* calloc(size_t count, size_t size) noexcept
{
    void* const block = __libc_calloc(count, size);
    Hold(block);
    return block;
}

void* realloc(void* block, size_t size) noexcept
{
    // Read before the call, after which the old block may be gone.
    const qint64 before = block ? qint64(malloc_usable_size(block)) : 0;
    void* const moved = __libc_realloc(block, size);
    // A block that goes from 24 to 40 usable bytes adds 16. Null for size 0 means the block was
    // freed, so all of `before` is taken off. Null for another size is a failure that leaves the
    // old block allocated, so the count stays.
    if (moved || size == 0)
        g_heldBytes.fetch_add((moved ? qint64(malloc_usable_size(moved)) : 0) - before, std::memory_order_relaxed);
    return moved;
}

void* memalign(size_t alignment, size_t size) noexcept
{
    void* const block = __libc_memalign(alignment, size);
    Hold(block);
    return block;
}

void* aligned_alloc(size_t alignment, size_t size) noexcept
{
    // Counted in memalign; a Hold here would count the block twice.
    return memalign(alignment, size);
}

int posix_memalign(void** result, size_t alignment, size_t size) noexcept
{
    // With pointers of 8 bytes, 16 passes, 4 is no multiple of their size and 24 is no power of
    // two.
    if (alignment % sizeof(void*) != 0 || (alignment & (alignment - 1)) != 0)
        return EINVAL;
    void* const block = memalign(alignment, size);
    if (!block)
        return ENOMEM;
    *result = block;
    return 0;
}

void* valloc(size_t size) noexcept
{
    void* const block = __libc_valloc(size);
    Hold(block);
    return block;
}

void* pvalloc(size_t size) noexcept
{
    void* const block = __libc_pvalloc(size);
    Hold(block);
    return block;
}

void free(void* block) noexcept
{
    // The size can't be asked for once the block is freed.
    Release(block);
    __libc_free(block);
}
}
#endif

namespace {

/// Two screens on a PLC. Each shows a fixed and an indirect register and a trend, and has a key that writes to the
/// PLC, one that opens a window and one that leads to the other screen.
class Endurance : public testing::Test, public kestrum::CRig
{
protected:
    static constexpr Rect kWriteKey{0, 200, 60, 240};
    static constexpr Rect kWindowKey{100, 200, 160, 240};
    static constexpr Rect kJumpKey{200, 200, 260, 240};
    static constexpr int kPointer = 300;
    static constexpr int kCommFailed = 15;
    static constexpr int kPassesOfARound = 25;

    Endurance()
    {
        m_project.GetComList().SetPort(kFirstNetLink, *LoopbackPort(m_plc.Port()));
        AddNumber(m_project, m_project.Window(1), {0, 0, 80, 20}, OnPlc(PlcWord(kHoldingRegisters, 500)));
        // Each screen gets the number of the other: 3 - 1 = 2 and 3 - 2 = 1.
        for (const int number : {1, 2})
            FillScreen(m_project.Screen(number), 3 - number);
    }

    /// Touches every key, while the values and the indirect address change.
    void WorkRound(int round)
    {
        m_plc.Set(kHoldingRegisters, 0, {uint16_t(round), uint16_t(round % 100)});
        // Every round points to an address not used before, from 1000 up to 5199 in the longest
        // run, so that entries kept for old addresses would pile up.
        Psw().SetWord(kPointer, uint16_t(1000 + round));
        const int screen = CurrentScreen();
        // The key that jumps comes last; both screens have their keys in the same places, so the
        // next round can start on either.
        for (const Rect& key : {kWriteKey, kWindowKey, kJumpKey})
            Tap(key.Center());
        constexpr int kPassesOfTheTaps = 12;
        // The taps take 12 of the 25 passes, so 13 remain, which is 260 ms at 20 ms each.
        Advance(kestrum::Milliseconds(20 * (kPassesOfARound - kPassesOfTheTaps)));
        beeps.clear();
        ASSERT_NE(CurrentScreen(), screen);
    }

    void SwitchPlc(bool on)
    {
        on ? m_plc.Start() : m_plc.Stop();
        // The failure bit is the opposite of `on`. Waiting for it makes sure that the panel has
        // noticed the change before the rounds go on.
        ASSERT_TRUE(Eventually([&] { return Step(), Psb().GetBit(kCommFailed) != on; }));
    }

    /// Once the port has forgotten the indirect addresses that are no longer asked for.
    qint64 SettledHeapBytes()
    {
        for (const QDeadlineTimer rest(700); !rest.hasExpired(); Step())
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        m_plc.ClearRequestCountsByAddress();
        return HeapBytes();
    }

    // The sum includes entries of the listing itself, so it means something only when compared
    // with an earlier one.
    static qsizetype CountFilesAndThreads() { return QDir("/proc/self/fd").count() + QDir("/proc/self/task").count(); }

    CModbusServer m_plc;
    CTestProject m_project{"RH20", "RH430"};

private:
    template <class Variable = CUnitActVarRead>
    std::unique_ptr<Variable> OnPlc(RegisterAddress place)
    {
        auto variable = m_project.Make<Variable>();
        place.linkIndex = kFirstNetLink;
        variable->SetRegister(place);
        return variable;
    }

    template <class Action>
    UnitPtr ActOn(int operand)
    {
        auto action = m_project.Make<Action>();
        action->operand.value = operand;
        return action;
    }

    void FillScreen(CHstyPic& screen, int otherScreen)
    {
        AddNumber(m_project, screen, {100, 0, 180, 20}, OnPlc(PlcWord(kHoldingRegisters, 0)));
        auto indirect = OnPlc(PlcWord(kHoldingRegisters, 0));
        indirect->AttachContained(indirect->address.link, m_project.Psw(kPointer));
        AddNumber(m_project, screen, {100, 30, 180, 50}, std::move(indirect));

        auto& trend = m_project.Add<CUnitTrend>(screen, {200, 0, 300, 100});
        // As many points as the block below has words.
        trend.totalCount.value = trend.realCount.value = 4;
        trend.dataType.value = TrendDataType::Word;
        trend.AttachContained(trend.dataBlock.link, OnPlc(PlcBlock(kHoldingRegisters, 0, 4)));

        AddKey(m_project, screen, kWriteKey, Writing(OnPlc<CUnitActVarWrite>(PlcWord(kHoldingRegisters, 20)), "7"));
        AddKey(m_project, screen, kWindowKey, ActOn<CUnitActWindow>(1));
        AddKey(m_project, screen, kJumpKey, ActOn<CUnitActJump>(otherScreen));
    }
};

TEST_F(Endurance, MemoryIsFlatThroughTouchesScreenChangesAndOutages)
{
    constexpr int kOutages = 20;
    // 100,000 / 25 / 20 / 2 gives 100 rounds without the PLC and 100 with it in each outage, or 10
    // and 10 under a sanitizer.
    constexpr int kRoundsOfAPhase = kEndurancePasses / kPassesOfARound / kOutages / 2;
    // A leak of the smallest block in every round would be three times this.
    constexpr qint64 kTolerance = 32 * 1024;

    int round = 0;
    const auto goThroughOutage = [&] {
        // The PLC comes back second, so each outage ends connected, as the final check of a
        // written register needs.
        for (const bool on : {false, true}) {
            // A fatal failure leaves only the function it occurs in, so every level has to pass it
            // on.
            ASSERT_NO_FATAL_FAILURE(SwitchPlc(on));
            for (int left = kRoundsOfAPhase; left > 0; --left)
                ASSERT_NO_FATAL_FAILURE(WorkRound(round++));
        }
    };

    Start(m_project.Compile(RunMode::Online));
    ASSERT_NO_FATAL_FAILURE(goThroughOutage());
    const qint64 heapAtFirst = SettledHeapBytes();
    const qsizetype handlesAtFirst = CountFilesAndThreads();
    for (int outage = 0; outage < kOutages; ++outage)
        ASSERT_NO_FATAL_FAILURE(goThroughOutage());

    // Between the measurements lie 20 outages of 200 rounds. 24 bytes lost in each of these 4000
    // rounds would make 96,000, against the 32,768 allowed.
    const qint64 growth = SettledHeapBytes() - heapAtFirst;
    std::printf("The heap of %lld bytes grew by %lld\n", heapAtFirst, growth);
    EXPECT_LT(growth, kTolerance);
    EXPECT_EQ(CountFilesAndThreads(), handlesAtFirst);
    EXPECT_EQ(m_plc.Get(kHoldingRegisters, 20), 7);
}

} // namespace
