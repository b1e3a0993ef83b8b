/*
 * Computes MD5 digests piece by piece. Input gathers in the context's block, and whenever 64 bytes
 * are complete the transform folds them into the four state words. The bit count also tells how
 * full the block is, so a context must be initialised before its first update. Finishing pads
 * through the same update path, writes the digest and clears the context. The stream functions
 * feed that path as well.
 */
#include "foundation/util/md5.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>

#include "foundation/memory/host_memory.h"
#include "sdk/kest_support.h"

namespace {

constexpr size_t kStepCount = 64;
constexpr size_t kStepsPerRound = 16;
/// The bit count takes the end of the last block.
constexpr size_t kLengthOffset = kMD5BlockSize - sizeof(uint64_t);

/// The table T of RFC 1321, 3.4.
const std::array<uint32_t, kStepCount>& SineTable() {
  // Computed on the first call and kept for later ones.
  static const auto table = [] {
    std::array<uint32_t, kStepCount> values{};
    for (size_t i = 0; i < kStepCount; ++i) {
      // The sine's magnitude is below 1, so the scaled value fits 32 bits. The argument is in
      // radians: i = 0 gives sin(1) * 2^32 = 0xD76AA478.
      values[i] = static_cast<uint32_t>(std::ldexp(std::abs(std::sin(static_cast<double>(i + 1))), 32));
    }
    return values;
  }();
  return table;
}

// One group of 16 steps. Step 17 falls into the second round, takes word (1 + 5 * 17) % 16 = 6 and
// rotates by entry 17 % 4 = 1, which is 9.
struct Round {
  uint32_t (*mix)(uint32_t x, uint32_t y, uint32_t z);
  size_t firstWord;
  size_t wordStride;
  int rotations[4];
};

constexpr Round kRounds[] = {
    {[](uint32_t x, uint32_t y, uint32_t z) { return (x & y) | (~x & z); }, 0, 1, {7, 12, 17, 22}},
    {[](uint32_t x, uint32_t y, uint32_t z) { return (x & z) | (y & ~z); }, 1, 5, {5, 9, 14, 20}},
    {[](uint32_t x, uint32_t y, uint32_t z) { return x ^ y ^ z; }, 5, 3, {4, 11, 16, 23}},
    {[](uint32_t x, uint32_t y, uint32_t z) { return y ^ (x | ~z); }, 0, 7, {6, 10, 15, 21}},
};

uint32_t WordOf(const uint8_t* block, size_t index) {
  const uint8_t* bytes = block + 4 * index;
  // The top byte is widened first, since a byte promotes to a signed int and its high bit would
  // land on the sign.
  return bytes[0] | bytes[1] << 8 | bytes[2] << 16 | uint32_t{bytes[3]} << 24;
}

/// Little-endian.
template <typename Word>
void MD5Encode(uint8_t* bytes, Word word) {
  for (size_t i = 0; i < sizeof word; ++i) bytes[i] = static_cast<uint8_t>(word >> (8 * i));
}

void MD5Transform(MD5Context& context) {
  const auto& sines = SineTable();
  // Copies the array, so the state keeps its earlier values until the results are added below.
  auto [a, b, c, d] = context.state;
  for (size_t step = 0; step < kStepCount; ++step) {
    const Round& round = kRounds[step / kStepsPerRound];
    const uint32_t word = WordOf(context.block, (round.firstWord + round.wordStride * step) % kStepsPerRound);
    // The sums wrap modulo 2^32, as the algorithm demands.
    const uint32_t next = b + std::rotl(a + round.mix(b, c, d) + word + sines[step], round.rotations[step % 4]);
    a = d;
    d = c;
    c = b;
    b = next;
  }
  context.state[0] += a;
  context.state[1] += b;
  context.state[2] += c;
  context.state[3] += d;
}

size_t BytesInBlock(const MD5Context& context) { return context.bitCount / 8 % kMD5BlockSize; }

int32_t MD5StmWriteProc(const char* bytes, int32_t count, void* context) {
  MD5Update_common(static_cast<MD5Context*>(context), bytes, static_cast<size_t>(count));
  return count;
}

}  // namespace

void MD5Init_common(MD5Context* context) { *context = {.state = {0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476}}; }

void MD5Update_common(MD5Context* context, const void* bytes, size_t count) {
  for (const auto* next = static_cast<const uint8_t*>(bytes); count > 0;) {
    // Takes no more than the block has room for. With 60 bytes held and 10 new ones, 4 complete
    // the block and 6 start the next.
    const size_t taken = std::min(count, kMD5BlockSize - BytesInBlock(*context));
    std::memcpy(context->block + BytesInBlock(*context), next, taken);
    // Must follow the copy, whose target offset is derived from this count.
    context->bitCount += 8 * taken;
    next += taken;
    count -= taken;
    // At least one byte was added, so zero here means that the block has just become full.
    if (BytesInBlock(*context) == 0) MD5Transform(*context);
  }
}

void MD5Final_common(MD5Digest digest, MD5Context* context) {
  constexpr uint8_t kPadding[kMD5BlockSize] = {0x80};
  uint8_t length[sizeof context->bitCount];
  // Encoded before the padding, which raises the bit count too.
  MD5Encode(length, context->bitCount);
  // Pads by 1 to 64 bytes, up to offset 56. With 3 bytes held it adds 53; with 56 held there is no
  // room left for the length, so it adds 64 and runs into another block.
  MD5Update_common(context, kPadding, 1 + (kMD5BlockSize + kLengthOffset - 1 - BytesInBlock(*context)) % kMD5BlockSize);
  MD5Update_common(context, length, sizeof length);
  for (const uint32_t word : context->state) {
    MD5Encode(digest, word);
    digest += sizeof word;
  }
  *context = {};
}

MD5Digest MD5DigestNew_common() { return static_cast<MD5Digest>(KScalloc(1, kMD5DigestSize)); }

void MD5DigestDelete_common(MD5Digest digest) { KSIfNotNullFree(digest); }

bool MD5DigestEqual_common(const uint8_t* a, const uint8_t* b) { return std::equal(a, a + kMD5DigestSize, b); }

bool MD5DigestIsNull_common(const uint8_t* digest) {
  constexpr uint8_t kNull[kMD5DigestSize] = {};
  return MD5DigestEqual_common(digest, kNull);
}

size_t MD5DigestCalcFromKSStm_common(KSStm stream, MD5Digest digest) {
  MD5Context context;
  MD5Init_common(&context);
  char chunk[1024];
  for (int32_t count = 0; (count = KSStmRead(chunk, 1, sizeof chunk, stream)) > 0;) {
    MD5Update_common(&context, chunk, static_cast<size_t>(count));
  }
  // Read before finishing, which counts the padding and then clears the context.
  const size_t total = context.bitCount / 8;
  MD5Final_common(digest, &context);
  return total;
}

// The context is used as it stands: the caller initialises it, keeps it alive while the stream is
// written to, and finishes it.
KSStm MD5CreateKSStm_common(MD5Context* context) { return KSProcStmWrOpen(&MD5StmWriteProc, nullptr, context); }
