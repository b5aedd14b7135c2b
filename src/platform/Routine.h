#pragma once
// Routines: timed steps written as C++20 coroutines ("wait 0.5 s, then ..."). A routine is started on a
// node, which owns it; destroying the node or stopping its routines destroys the coroutine. A routine may
// co_await another Routine, which then runs as its sub-step.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace Platform {

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        std::exception_ptr error;
        std::coroutine_handle<> continuation;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(Handle h) noexcept {
                auto next = h.promise().continuation;
                return next ? next : std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };

    Routine() = default;
    explicit Routine(Handle h) : handle(h) {}
    Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle = std::exchange(other.handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool Valid() const { return static_cast<bool>(handle); }
    Handle Release() { return std::exchange(handle, {}); }

    // Awaiting a routine runs it inside the awaiting one; its error is rethrown there.
    bool await_ready() const noexcept { return !handle || handle.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> parent) {
        handle.promise().continuation = parent;
        return handle;
    }
    void await_resume() {
        if (handle && handle.promise().error) {
            std::rethrow_exception(handle.promise().error);
        }
    }

private:
    void Reset() {
        if (handle) {
            handle.destroy();
            handle = {};
        }
    }
    Handle handle;
};

namespace detail {

enum class WaitKind { Start, NextFrame, Seconds, EndOfFrame, Until };

// What one started routine waits for. Written by the awaitables, read by the node that owns it.
struct RoutineSlot {
    std::coroutine_handle<> resume;
    WaitKind kind = WaitKind::Start;
    double resumeAt = 0;
    std::uint64_t suspendFrame = 0;
    bool suspendedAtEndOfFrame = false;
    std::function<bool()> until;
};

// The clock and slot of the routine being resumed right now.
struct RoutineContext {
    RoutineSlot* slot = nullptr;
    double now = 0;
    std::uint64_t frame = 0;
    bool endOfFrame = false;
};

RoutineContext& CurrentRoutineContext();
void Suspend(std::coroutine_handle<> h, WaitKind kind, double seconds, std::function<bool()> until = {});

} // namespace detail

// co_await Wait(s): resumes on the first frame at least s seconds after the wait began (never the same
// frame).
struct Wait {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const {
        detail::Suspend(h, detail::WaitKind::Seconds, seconds);
    }
    void await_resume() const noexcept {}
};

// co_await NextFrame(): resumes in the routine step of the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const {
        detail::Suspend(h, detail::WaitKind::NextFrame, 0);
    }
    void await_resume() const noexcept {}
};

// co_await EndOfFrame(): resumes after this frame has been drawn.
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const {
        detail::Suspend(h, detail::WaitKind::EndOfFrame, 0);
    }
    void await_resume() const noexcept {}
};

// co_await WaitUntil(f): resumes on the first later frame on which f() is true.
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const {
        detail::Suspend(h, detail::WaitKind::Until, 0, condition);
    }
    void await_resume() const noexcept {}
};

} // namespace Platform
