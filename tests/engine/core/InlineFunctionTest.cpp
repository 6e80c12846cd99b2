#include "engine/core/InlineFunction.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

using engine::InlineFunction;

// A callable that counts its live copies and the heap blocks made for it (placement new, as
// for inline storage, does not go through a class's operator new).
template <size_t Bytes>
struct Counted {
    static inline int live = 0;
    static inline int heapBlocks = 0;
    static void* operator new(size_t n) {
        ++heapBlocks;
        return ::operator new(n);
    }
    static void operator delete(void* p) { ::operator delete(p); }

    std::shared_ptr<int> value;
    char padding[Bytes]{};
    explicit Counted(std::shared_ptr<int> v) : value(std::move(v)) { ++live; }
    Counted(const Counted& o) : value(o.value) { ++live; }
    Counted(Counted&& o) noexcept : value(std::move(o.value)) { ++live; }
    ~Counted() { --live; }
    int operator()(int add) const { return *value + add; }
};

template <class F>
void ExpectCopiesAndMovesKeepOneStateEach(int expectedHeapBlocks) {
    F::live = F::heapBlocks = 0;
    auto shared = std::make_shared<int>(40);
    {
        InlineFunction<int(int)> a = F(shared);
        EXPECT_EQ(a(2), 42);
        InlineFunction<int(int)> b = a;  // copy
        InlineFunction<int(int)> c = std::move(a);
        EXPECT_FALSE(a);  // NOLINT: moved-from is empty
        EXPECT_EQ(b(1) + c(0), 81);
        EXPECT_EQ(F::live, 2);
        b = nullptr;
        EXPECT_EQ(F::live, 1);
        a = c;  // copy assignment into an empty one
        c = std::move(a);
        EXPECT_EQ(F::live, 1);
        EXPECT_EQ(shared.use_count(), 2);
    }
    EXPECT_EQ(F::live, 0);
    EXPECT_EQ(shared.use_count(), 1);
    EXPECT_EQ(F::heapBlocks, expectedHeapBlocks);
}

TEST(InlineFunction, SmallCapturesStayInsideLargeOnesGoToTheHeap) {
    // A shared pointer and some bytes fit the 48 inline bytes: no heap block at all.
    ExpectCopiesAndMovesKeepOneStateEach<Counted<16>>(0);
    // Too big: the first function and the copy each own a heap block; moves just pass it on.
    ExpectCopiesAndMovesKeepOneStateEach<Counted<64>>(3);
}

// The callbacks a fight schedules hold a Ref or two; they must fit inline.
static_assert(std::is_nothrow_move_constructible_v<engine::Ref<engine::GameObject>>);

TEST(InlineFunction, EmptyCallablesStayEmptyAndCallingEmptyThrows) {
    InlineFunction<void()> none;
    EXPECT_FALSE(none);
    EXPECT_THROW(none(), std::bad_function_call);
    InlineFunction<void()> fromNull = nullptr;
    EXPECT_FALSE(fromNull);
    std::function<void()> emptyStd;
    InlineFunction<void()> fromEmptyStd = emptyStd;
    EXPECT_FALSE(fromEmptyStd);
    void (*noPointer)() = nullptr;
    InlineFunction<void()> fromNullPointer = noPointer;
    EXPECT_FALSE(fromNullPointer);
}

TEST(InlineFunction, MutableStateAndArgumentsPassThrough) {
    InlineFunction<std::string(const std::string&)> f = [n = 0](const std::string& s) mutable {
        return s + std::to_string(++n);
    };
    EXPECT_EQ(f("a"), "a1");
    EXPECT_EQ(f("b"), "b2");
    auto moved = std::make_unique<int>(7);
    InlineFunction<int()> owning = [p = std::shared_ptr<int>(std::move(moved))] { return *p; };
    InlineFunction<int()> copy = owning;
    EXPECT_EQ(owning() + copy(), 14);
}

}  // namespace
