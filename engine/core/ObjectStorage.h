#pragma once
// Where game objects and components live.
//
// A copy of a template (Instantiate) gets one block of memory for all its objects, transforms
// and components, each at the start of a cache line and in the order they are made: tree order,
// which is the order the frame visits them. So a copy's parts sit together instead of between
// whatever the heap had free, and what a frame reads of each (the vtable pointer, the flags,
// the object's active state) is one line, not two. Anything made outside a copy comes from the
// heap as before. A block goes back to the heap when the last thing in it is freed; a part
// destroyed alone leaves its room unused until then.
#include <cstddef>

namespace engine {

class ObjectStorage {
  public:
    // Room for one object of `size` bytes: in the open copy's block if there is one, else
    // from the heap.
    static void* Allocate(std::size_t size);
    static void Free(void* p) noexcept;

    // Room an object of `size` bytes takes in a block.
    static std::size_t SlotSize(std::size_t size);

    // While one is open (innermost wins), objects go into blocks of this scope: the first one
    // holds `bytes` (the sum of SlotSize of what the copy will make); what does not fit starts
    // another block.
    class CopyScope {
      public:
        explicit CopyScope(std::size_t bytes);
        ~CopyScope();
        CopyScope(const CopyScope&) = delete;
        CopyScope& operator=(const CopyScope&) = delete;

      private:
        friend class ObjectStorage;
        struct Block* block_ = nullptr;
        std::size_t firstBytes_;
        CopyScope* outer_;
    };

    // Blocks alive now (for tests: a freed copy gives its block back).
    static std::size_t blocksAlive();

    // Handles (what an object shares with every Ref to it, and outlives it) come from pages of
    // their own, handed out in the order objects are made and reused as they are freed: a
    // copy's handles sit together, and reading one through a Ref brings its neighbours along.
    static void* AllocateHandle(std::size_t size);
    static void FreeHandle(void* p, std::size_t size) noexcept;
    template <class T>
    struct HandleAllocator {
        using value_type = T;
        HandleAllocator() = default;
        template <class U>
        HandleAllocator(const HandleAllocator<U>&) {}  // NOLINT: rebinding, as allocators do
        T* allocate(std::size_t n) { return static_cast<T*>(AllocateHandle(n * sizeof(T))); }
        void deallocate(T* p, std::size_t n) noexcept { FreeHandle(p, n * sizeof(T)); }
        template <class U>
        bool operator==(const HandleAllocator<U>&) const {
            return true;
        }
    };
};

}  // namespace engine
