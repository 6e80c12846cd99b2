#pragma once
// Counts heap allocations made while a scope is open (the test binary replaces operator new).
namespace ui_test {

long AllocationCount();
class CountAllocations {
  public:
    CountAllocations();
    ~CountAllocations();
    long count() const;

  private:
    long start_;
};

}  // namespace ui_test
