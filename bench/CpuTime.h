#pragma once

#include <benchmark/benchmark.h>

#include <ctime>

/// The CPU time that the timed part of each iteration costs this thread and the whole process, as
/// the counters "mainMs" and "allMs". On a machine with nothing else to do, a frame takes about
/// mainMs + (allMs - mainMs) / threads, however busy the machine was when it was measured.
class CpuTime {
public:
    explicit CpuTime(benchmark::State& state) : _state(state) {}
    ~CpuTime() {
        using benchmark::Counter;
        _state.counters["mainMs"] = Counter(_main * 1e3, Counter::kAvgIterations);
        _state.counters["allMs"] = Counter(_all * 1e3, Counter::kAvgIterations);
    }

    /// From here on counts.
    void Start() {
        _mainStart = Seconds(CLOCK_THREAD_CPUTIME_ID);
        _allStart = Seconds(CLOCK_PROCESS_CPUTIME_ID);
    }
    /// Counts what passed since `Start`.
    void Stop() {
        _main += Seconds(CLOCK_THREAD_CPUTIME_ID) - _mainStart;
        _all += Seconds(CLOCK_PROCESS_CPUTIME_ID) - _allStart;
    }

private:
    static double Seconds(clockid_t clock) {
        timespec now{};
        clock_gettime(clock, &now);
        return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
    }

    benchmark::State& _state;
    double _main = 0, _all = 0, _mainStart = 0, _allStart = 0;
};
