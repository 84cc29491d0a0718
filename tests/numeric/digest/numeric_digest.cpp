// Hashes of the numeric code's results, one line per kind of operation, for
// the build in force: two machines give the same lines when their numbers
// agree bit for bit. scripts/cross-check compares this x86-64 build with the
// same sources compiled by emscripten and run under node.
//   numeric_digest
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>

#include "../real48_operands.h"
#include "numeric/decimal_text.h"
#include "numeric/real.h"
#include "numeric/real48_double.h"
#include "numeric/wide_parts.h"

namespace veltrix {
namespace {

// Feeds seeded pseudo-random operands through the arithmetic and folds the results into running
// 64-bit hashes. DigestReal48 exercises the 6-byte real, DigestWide the evaluation type with its
// storage and text conversions. Each keeps one Digest per kind of operation and prints them after
// its last round, so a differing line tells which kind diverged. The hashes depend on order:
// outputs compare only when round count, seed and the sequence of draws and Add calls are the
// same.
constexpr int kRounds = 200000;

// FNV-1a over the bytes given, in the order given.
class Digest {
 public:
  void AddBits(std::uint64_t value) {
    // Low byte first by shifting, not by reading memory, so the host's byte order has no effect.
    for (int byte = 0; byte < 8; ++byte) {
      hash_ = (hash_ ^ ((value >> (8 * byte)) & 0xFF)) * 0x100000001B3u;
    }
  }
  void AddText(const std::string& text) {
    for (char character : text) hash_ = (hash_ ^ static_cast<std::uint8_t>(character)) * 0x100000001B3u;
    // The length closes each string; without it "ab" then "c" would hash the same as "a" then
    // "bc".
    AddBits(text.size());
  }
  void AddWide(Wide value) {
    const WideParts parts = PartsOf(value);
    AddBits((parts.negative ? 1u : 0u) | (parts.finite ? 2u : 0u) | (parts.normal ? 4u : 0u));
    AddBits(parts.significand);
    // Sign-extended to 64 bits, so -1 contributes eight 0xFF bytes.
    AddBits(static_cast<std::uint64_t>(static_cast<std::int64_t>(parts.exponent)));
  }
  void AddStored(Real value) {
#if VELTRIX_SOFTWARE_REAL
    AddBits(value.Bits());
#else
    std::uint32_t bits = 0;
    // A copy of the bits rather than a numeric conversion, so 0 and -0 hash differently.
    std::memcpy(&bits, &value, sizeof bits);
    AddBits(bits);
#endif
  }
  void Print(const char* name) const { std::printf("%-28s %016llx\n", name, static_cast<unsigned long long>(hash_)); }

 private:
  std::uint64_t hash_ = 0xCBF29CE484222325u;
};

// Doubles of every size and sign from the generator's bits alone (the
// standard's distributions are not the same on every library).
class DoubleSource {
 public:
  double Next() {
    const std::uint64_t bits = random_();
    const auto significand = static_cast<double>(bits >> 11);  // 53 bits, exact
    // bits % 61 is 0 to 60, so the exponent runs from -83 to -23 and magnitudes stay below 2^30:
    // remainder 60 gives a 53-bit integer times 2^-23.
    const int exponent = static_cast<int>(bits % 61) - 30 - 53;
    const double value = significand * Scale(exponent);
    return (bits & 0x400) != 0 ? -value : value;
  }

 private:
  // Doubling and halving from 1 are exact at the exponents used here, so no library power function
  // can differ between machines.
  static double Scale(int exponent) {
    double scale = 1.0;
    for (; exponent > 0; --exponent) scale *= 2.0;
    for (; exponent < 0; ++exponent) scale *= 0.5;
    return scale;
  }
  std::mt19937_64 random_{20261225};
};

void DigestReal48() {
  testing::OperandSource source;
  Digest sums, products, quotients, functions, chain;
  for (int round = 0; round < kRounds; ++round) {
    const Real48 a = source.Next();
    const Real48 b = source.NextNear(a);
    sums.AddBits((a + b).Bits());
    sums.AddBits((a - b).Bits());
    products.AddBits((a * b).Bits());
    quotients.AddBits((a / b).Bits());
    functions.AddBits(Sqrt(Abs(a)).Bits());
    if (round % 16 == 0) {
      functions.AddBits(Sin(a).Bits());
      functions.AddBits(Cos(a).Bits());
    }
    const Real48Double x(a), y(b);
    chain.AddBits((x * y + x / y - y).ToReal48().Bits());
  }
  sums.Print("real48 sum difference");
  products.Print("real48 product");
  quotients.Print("real48 quotient");
  functions.Print("real48 sqrt sin cos");
  chain.Print("real48 as double");
}

void DigestWide() {
  DoubleSource source;
  Digest arithmetic, functions, storage, text;
  for (int round = 0; round < kRounds; ++round) {
    const Wide a = WideFromDouble(source.Next());
    const Wide b = WideFromDouble(source.Next());
    arithmetic.AddWide(a + b);
    arithmetic.AddWide(a - b);
    arithmetic.AddWide(a * b);
    arithmetic.AddWide(a / b);
    // 1 for less, 2 for equal, 0 for neither.
    arithmetic.AddBits(static_cast<std::uint64_t>(a < b) | (static_cast<std::uint64_t>(a == b) << 1));
    functions.AddWide(Sqrt(Abs(a)));
    if (round % 16 == 0) {
      functions.AddWide(Sin(a));
      functions.AddWide(Cos(b));
    }
    const Real stored = StoreReal(a * b + a);
    storage.AddStored(stored);
    storage.AddBits(static_cast<std::uint64_t>(RoundToInteger(a)));
    storage.AddStored(StoredSumOfProducts(RotationValueOf(stored), RotationValueOf(StoreReal(b)),
                                          RotationValueOf(StoreReal(a)), RotationValueOf(StoreReal(-b))));
    if (round % 8 == 0) {
      text.AddText(SceneNumber(a / b));
      text.AddText(SceneNumberExactly(a));
      const auto read = ParseNumber(SceneNumber(b));
      // Nothing is added when the text fails to parse, so a failure on one machine alone also
      // shifts the hash.
      if (read) text.AddStored(*read);
    }
  }
  arithmetic.Print("wide arithmetic");
  functions.Print("wide sqrt sin cos");
  storage.Print("stored and rounded");
  text.Print("decimal text");
}

}  // namespace
}  // namespace veltrix

int main() {
  // The heading names the build, so outputs of different builds differ from the first line on.
  std::printf("%s build\n", veltrix::kSoftwareReal ? "software" : "coprocessor");
  veltrix::DigestReal48();
  veltrix::DigestWide();
  return 0;
}
