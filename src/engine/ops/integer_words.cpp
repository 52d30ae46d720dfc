/*
 * Converts reals into the integer words that the Integer keys work on. Truncate64 and Low32 do the
 * truncation, and 64-bit shifts act on the result. The rotation, justify and complement helpers
 * use WordOf to build a Word, holding the pattern, its width and whether it came from a negative
 * value. They change the bits only within Mask(width), and ValueOf reads the Word back. A negative
 * word therefore keeps its 32-bit pattern and comes back as a signed value.
 */
#include "engine/ops/integer_words.h"

#include <bit>
#include <cmath>

#include "engine/ops/frames.h"

namespace orvane::ops {

namespace {

// This is the open upper bound of int64; −2^63 itself is in range.
constexpr Real kTwoTo63 = 9223372036854775808.0L;

// The binary text of w as a bit pattern and its width.
struct Word {
  std::uint64_t bits;
  int width;
  bool negative;
};

// The width is the bit length rounded up to a multiple of 8. For example, 300 has 9 bits and gets
// width 16, and zero gets width 1.
Word WordOf(std::int32_t w) {
  if (w < 0) return {static_cast<std::uint32_t>(w), 32, true};
  if (w == 0) return {0, 1, false};
  const int length = std::bit_width(static_cast<std::uint32_t>(w));
  return {static_cast<std::uint64_t>(w), (length + 7) / 8 * 8, false};
}

// A shift by 64 is undefined for uint64, so a full width takes all ones directly.
std::uint64_t Mask(int width) {
  return width >= 64 ? ~0ULL : (1ULL << width) - 1;
}

Real ValueOf(const Word& word) {
  if (word.negative) return static_cast<std::int32_t>(static_cast<std::uint32_t>(word.bits));
  return static_cast<Real>(word.bits);
}

// The count is reduced modulo the width, so a whole number of turns leaves the word unchanged. A
// right rotation by n is done as a left rotation by width − n.
Real Rotate(std::int32_t w, std::int64_t times, bool left) {
  Word word = WordOf(w);
  if (times <= 0) return ValueOf(word);
  const int n = static_cast<int>(times % word.width);
  if (n == 0) return ValueOf(word);
  const int m = left ? n : word.width - n;
  word.bits = ((word.bits << m) | (word.bits >> (word.width - m))) & Mask(word.width);
  return ValueOf(word);
}

}  // namespace

// The negated test also refuses NaN.
std::int64_t Truncate64(Real v) {
  const Real t = std::trunc(v);
  if (!(t >= -kTwoTo63 && t < kTwoTo63)) throw UncaughtFault(Fault::DataError);
  return static_cast<std::int64_t>(t);
}

// Only the low 32 bits are kept, so 2^32 + 5 gives 5 and 2^31 gives −2^31.
std::int32_t Low32(Real v) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(Truncate64(v)));
}

// Shifting by 64 or more would be undefined, so those counts return 0 before the shift.
std::int64_t ShiftLeft(std::int64_t v, std::int64_t places) {
  if (places <= 0) return v;
  if (places >= 64) return 0;
  return static_cast<std::int64_t>(static_cast<std::uint64_t>(v) << places);
}

std::int64_t ShiftRight(std::int64_t v, std::int64_t places) {
  if (places <= 0) return v;
  if (places >= 64) return 0;
  return static_cast<std::int64_t>(static_cast<std::uint64_t>(v) >> places);
}

Real RotateLeft(std::int32_t w, std::int64_t times) {
  return Rotate(w, times, true);
}
Real RotateRight(std::int32_t w, std::int64_t times) {
  return Rotate(w, times, false);
}

Real LeftJustify(std::int32_t w) {
  Word word = WordOf(w);
  // Zero has no leading 1 to bring up: it stays zero.
  if (word.bits == 0) return 0;
  while (!(word.bits >> (word.width - 1) & 1)) word.bits = (word.bits << 1) & Mask(word.width);
  return ValueOf(word);
}

Real BitLength(std::int32_t w) {
  if (w == 0) return 1;
  return std::bit_width(static_cast<std::uint32_t>(w));
}

Real OnesComplement(std::int32_t w) {
  Word word = WordOf(w);
  word.bits ^= Mask(word.width);
  return ValueOf(word);
}

Real TwosComplement(std::int32_t w) {
  Word word = WordOf(w);
  word.bits = ((word.bits ^ Mask(word.width)) + 1) & Mask(word.width);
  return ValueOf(word);
}

// Case one: a negative word below bit 33 changes its 32-bit pattern. Case two: a negative word at
// a higher bit uses its 64-bit sign extension. Case three: a word of zero or more changes its
// plain 64-bit pattern.
Real SetBit(std::int32_t w, int bit, bool one) {
  const std::uint64_t b = 1ULL << (bit - 1);
  if (w < 0 && bit <= 32) {
    std::uint32_t bits = static_cast<std::uint32_t>(w);
    bits = one ? bits | static_cast<std::uint32_t>(b) : bits & ~static_cast<std::uint32_t>(b);
    return static_cast<std::int32_t>(bits);
  }
  if (w < 0) {
    // Above its 32 bits a negative word reads as sign-extended.
    const std::uint64_t bits = static_cast<std::uint64_t>(static_cast<std::int64_t>(w));
    return static_cast<std::int64_t>(one ? bits | b : bits & ~b);
  }
  const std::uint64_t bits = static_cast<std::uint64_t>(w);
  return static_cast<Real>(one ? bits | b : bits & ~b);
}

}  // namespace orvane::ops
