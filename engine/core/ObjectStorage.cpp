#include "engine/core/ObjectStorage.h"

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <new>
#include <vector>

namespace engine {

// A block starts with this header; its objects follow, each on a cache line of its own start.
// The word just before every object says where it came from: a block, or (a small number) the
// heap, with how far before the object the heap's memory starts.
struct Block {
    std::size_t bytes;  // the whole block
    std::size_t next;   // where the next object would start
    std::size_t live;   // objects in it not freed yet
    bool open;          // its copy may still put objects in it
};

namespace {

constexpr std::size_t kLine = 64;
constexpr std::size_t kHeapOffset = 16;  // heap objects: the tag word, and malloc's alignment
// A block taken when a copy makes more than its first block holds (a part added while it is
// made): room for a few more parts, not a second copy.
constexpr std::size_t kMoreBytes = 2048;
static_assert(sizeof(Block) + sizeof(void*) <= kLine);

thread_local ObjectStorage::CopyScope* current = nullptr;
std::size_t blocks = 0;

std::size_t RoundUp(std::size_t n, std::size_t to) {
    return (n + to - 1) / to * to;
}

std::uintptr_t& TagOf(void* object) {
    return *reinterpret_cast<std::uintptr_t*>(static_cast<char*>(object) - sizeof(std::uintptr_t));
}

Block* NewBlock(std::size_t objectBytes) {
    const std::size_t bytes = kLine + objectBytes;
    auto* b = static_cast<Block*>(::operator new (bytes, std::align_val_t{kLine}));
    *b = {bytes, kLine, 0, true};
    ++blocks;
    return b;
}

void FreeBlock(Block* b) {
    --blocks;
    ::operator delete (static_cast<void*>(b), std::align_val_t{kLine});
}

void Close(Block* b) {
    b->open = false;
    if (b->live == 0) FreeBlock(b);
}

}  // namespace

std::size_t ObjectStorage::SlotSize(std::size_t size) {
    return RoundUp(size + sizeof(std::uintptr_t), kLine);
}

void* ObjectStorage::Allocate(std::size_t size) {
    CopyScope* scope = current;
    if (!scope) {
        char* raw = static_cast<char*>(::operator new(size + kHeapOffset));
        void* object = raw + kHeapOffset;
        TagOf(object) = kHeapOffset;
        return object;
    }
    Block* b = scope->block_;
    if (!b || b->next + size > b->bytes) {
        const std::size_t room = SlotSize(size);
        if (b) Close(b);
        b = NewBlock(std::max(room, b ? kMoreBytes : scope->firstBytes_));
        scope->block_ = b;
    }
    void* object = reinterpret_cast<char*>(b) + b->next;
    b->next += SlotSize(size);
    ++b->live;
    TagOf(object) = reinterpret_cast<std::uintptr_t>(b);
    return object;
}

void ObjectStorage::Free(void* p) noexcept {
    if (!p) return;
    const std::uintptr_t tag = TagOf(p);
    if (tag < kLine) {
        ::operator delete(static_cast<char*>(p) - tag);
        return;
    }
    auto* b = reinterpret_cast<Block*>(tag);
    if (--b->live == 0 && !b->open) FreeBlock(b);
}

ObjectStorage::CopyScope::CopyScope(std::size_t bytes) : firstBytes_(bytes), outer_(current) {
    current = this;
}

ObjectStorage::CopyScope::~CopyScope() {
    current = outer_;
    if (block_) Close(block_);
}

std::size_t ObjectStorage::blocksAlive() {
    return blocks;
}

namespace {

// Handle cells: a shared control block with the handle in it (three words). Larger requests go
// to the heap.
constexpr std::size_t kHandleCell = 3 * sizeof(void*);
constexpr std::size_t kCellsPerPage = 170;

struct HandleCells {
    struct Free {
        Free* next;
    };
    std::mutex lock;  // a Ref may let go of a handle on another thread
    Free* free = nullptr;
    std::vector<char*> pages;
};
// Never destroyed: handles in static storage (the template library's Refs) let go of theirs
// after everything else has gone.
HandleCells& Cells() {
    static auto* cells = new HandleCells;
    return *cells;
}

}  // namespace

void* ObjectStorage::AllocateHandle(std::size_t size) {
    if (size > kHandleCell) return ::operator new(size);
    HandleCells& cells = Cells();
    std::lock_guard<std::mutex> hold(cells.lock);
    if (!cells.free) {
        char* page = static_cast<char*>(::operator new(kHandleCell* kCellsPerPage));
        cells.pages.push_back(page);
        for (std::size_t i = kCellsPerPage; i-- > 0;)
            cells.free = new (page + i * kHandleCell) HandleCells::Free{cells.free};
    }
    HandleCells::Free* cell = cells.free;
    cells.free = cell->next;
    return cell;
}

void ObjectStorage::FreeHandle(void* p, std::size_t size) noexcept {
    if (size > kHandleCell) {
        ::operator delete(p);
        return;
    }
    HandleCells& cells = Cells();
    std::lock_guard<std::mutex> hold(cells.lock);
    cells.free = new (p) HandleCells::Free{cells.free};
}

}  // namespace engine
