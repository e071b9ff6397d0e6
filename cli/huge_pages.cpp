// Large buffers of the counter (a file's bytes, its decoded text) on transparent huge pages,
// where Linux offers them on request. Touching a fresh buffer of a hundred megabytes 4 KB at a
// time costs more than decoding it on many systems; with 2 MB pages it costs a few percent.
// The replacement operator new only adds the advice: the memory is malloc's, freed by the
// default operator delete. Sanitizer builds keep their own allocator.
#if defined(__linux__) && !defined(__SANITIZE_ADDRESS__)

#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>
#include <new>

namespace {

constexpr std::size_t kLargeBuffer = std::size_t{8} << 20;
constexpr std::uintptr_t kHugePage = std::uintptr_t{2} << 20;

}  // namespace

void* operator new(std::size_t size) {
  void* block = std::malloc(size == 0 ? 1 : size);
  if (block == nullptr) throw std::bad_alloc();
  if (size >= kLargeBuffer) {
    // glibc serves a block this large from a fresh mapping, not yet touched: advise the whole
    // huge pages inside it. The advice is only a hint; its failure changes nothing.
    const auto start = reinterpret_cast<std::uintptr_t>(block);
    const std::uintptr_t begin = (start + kHugePage - 1) & ~(kHugePage - 1);
    const std::uintptr_t end = (start + size) & ~(kHugePage - 1);
    if (end > begin) ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
  }
  return block;
}

#endif
