#pragma once
// Every benchmark program counts its heap allocations (the global operator new is replaced in
// AllocationCounter.cpp), so a run can report how many a steady-state frame makes.
//
// To see where they come from, run a benchmark with SR_BENCH_ALLOC_TRACE=N in the environment:
// the first N allocations made inside timed frames print their size and call stack to stderr
// (names are mangled; pipe through c++filt). Off by default, and then free.
namespace bench {

long AllocationCount();

// Brackets a timed frame: allocations in between are the ones SR_BENCH_ALLOC_TRACE reports.
void TraceAllocations(bool on);

}  // namespace bench
