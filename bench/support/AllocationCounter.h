#pragma once
// Every benchmark program counts its heap allocations (the global operator new is replaced in
// AllocationCounter.cpp), so a run can report how many a steady-state frame makes.
namespace bench {

long AllocationCount();

}  // namespace bench
