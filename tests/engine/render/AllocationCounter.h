#pragma once
// Counts calls of the global operator new between Start and Stop (see AllocationCounter.cpp).
namespace render_test {
bool AllocationCountingAvailable();  // false under AddressSanitizer
void StartCountingAllocations();
long StopCountingAllocations();  // allocations since Start
}  // namespace render_test
