// One Hoare partition on a middle pivot of a table of keyed records: the plain
// loop, and the same exchanges worked out in pieces that threads may do at once.
#pragma once

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace veltrix {

struct Split {
  int lowerEnd;    // the lower part is lo..lowerEnd
  int upperStart;  // the upper part is upperStart..hi
};

// Signed and Unsigned: the record numbers' types, in which i, j and the middle are worked out.
template <typename Signed, typename Unsigned, typename Entry>
Split Partition(Entry* table, int lo, int hi) {
  // j may end one below lo.
  auto i = static_cast<Signed>(lo);
  auto j = static_cast<Signed>(hi);
  const auto middle = static_cast<Unsigned>(static_cast<Unsigned>(static_cast<Signed>(lo) + hi) >> 1);
  const auto pivot = table[middle].key;
  do {
    while (table[i].key < pivot) ++i;
    while (pivot < table[j].key) --j;
    if (i <= j) {
      const Entry exchanged = table[i];
      table[i] = table[j];
      table[j] = exchanged;
      ++i;
      --j;
    }
  } while (i <= j);
  return {static_cast<int>(j), static_cast<int>(i)};
}

// body(piece) for every piece of first..last - 1 (none when last <= first),
// halves at once where fork(task, task) has a thread.
template <typename Fork, typename Body>
void ForEachPiece(int first, int last, const Fork& fork, const Body& body) {
  if (last <= first) return;
  if (last - first == 1) {
    body(first);
    return;
  }
  const int middle = first + (last - first) / 2;
  fork([&] { ForEachPiece(first, middle, fork, body); }, [&] { ForEachPiece(middle, last, fork, body); });
}

// Partition's exchanges without its walk. With pivot p, its i stops, left to
// right, at the records whose key is not below p, its j stops, right to left,
// at those not above p, and the k-th i stop is exchanged with the k-th j stop
// while it lies left of it: every record left of the m-th i stop that is not
// an i stop stays where it is, and so does every one right of the m-th j stop.
// So the stops are counted in pieces, the k-th of each found from the counts,
// and pieces of the exchanges made at once; where the walk would then meet
// (the m + 1-th stops, or the records exchanged last) follows from the same counts.
template <typename Entry, typename Fork>
class PiecewisePartition {
 public:
  PiecewisePartition(Entry* table, int lo, int hi, int pieces)
      : table_(table),
        lo_(lo),
        hi_(hi),
        pieces_(std::max(1, std::min(pieces, hi - lo + 1))),
        pivot_(table[static_cast<std::uint64_t>(std::int64_t{lo} + hi) >> 1].key),
        notBelow_(static_cast<std::size_t>(pieces_) + 1),
        notAbove_(static_cast<std::size_t>(pieces_) + 1) {}

  Split Run(const Fork& fork) {
    ForEachPiece(0, pieces_, fork, [&](int piece) { CountStops(piece); });
    for (int piece = 0; piece < pieces_; ++piece) {
      notBelow_[piece + 1] += notBelow_[piece];
      notAbove_[piece + 1] += notAbove_[piece];
    }
    const std::int64_t exchanges = ExchangeCount();
    // Where the walk goes on from after the last exchange, found before any record moves.
    const std::int64_t iFrom = exchanges > 0 ? IStop(exchanges) + 1 : lo_;
    const std::int64_t jFrom = exchanges > 0 ? JStop(exchanges) - 1 : hi_;
    const std::int64_t iEnd = std::min(exchanges < notBelow_.back() ? IStop(exchanges + 1) : jFrom + 1, jFrom + 1);
    const std::int64_t jEnd = std::max(exchanges < notAbove_.back() ? JStop(exchanges + 1) : iFrom - 1, iFrom - 1);
    Exchange(exchanges, fork);
    // A record equal to the pivot where both stop is exchanged with itself, and both step past it.
    if (iEnd == jEnd) return {static_cast<int>(iEnd - 1), static_cast<int>(iEnd + 1)};
    return {static_cast<int>(jEnd), static_cast<int>(iEnd)};
  }

 private:
  bool IStopsAt(std::int64_t place) const { return !(table_[place].key < pivot_); }
  bool JStopsAt(std::int64_t place) const { return !(pivot_ < table_[place].key); }
  std::int64_t PieceStart(int piece) const { return lo_ + (std::int64_t{hi_} - lo_ + 1) * piece / pieces_; }

  void CountStops(int piece) {
    std::int64_t notBelow = 0;
    std::int64_t notAbove = 0;
    for (std::int64_t place = PieceStart(piece); place < PieceStart(piece + 1); ++place) {
      notBelow += IStopsAt(place) ? 1 : 0;
      notAbove += JStopsAt(place) ? 1 : 0;
    }
    notBelow_[piece + 1] = notBelow;
    notAbove_[piece + 1] = notAbove;
  }

  // The largest k whose i stop lies left of its j stop: the most, over every
  // cut of the table, of the smaller of the i stops left of it and the j stops
  // right of it; the first grows and the second shrinks, so the most is where
  // they cross, within one piece.
  std::int64_t ExchangeCount() const {
    const auto jStopsFrom = [&](int piece) { return notAbove_.back() - notAbove_[piece]; };
    int piece = 0;
    while (piece + 1 < pieces_ && notBelow_[piece + 1] <= jStopsFrom(piece + 1)) ++piece;
    std::int64_t iStops = notBelow_[piece];
    std::int64_t jStops = jStopsFrom(piece);
    std::int64_t most = std::min(iStops, jStops);
    for (std::int64_t place = PieceStart(piece); place < PieceStart(piece + 1); ++place) {
      iStops += IStopsAt(place) ? 1 : 0;
      jStops -= JStopsAt(place) ? 1 : 0;
      most = std::max(most, std::min(iStops, jStops));
    }
    return most;
  }

  // The place of the rank-th (from 1) record left to right that `stops` picks, of `counts` a piece.
  template <typename Stops>
  std::int64_t NthFromLeft(std::int64_t rank, const std::vector<std::int64_t>& counts, const Stops& stops) const {
    const int piece = static_cast<int>(std::lower_bound(counts.begin() + 1, counts.end(), rank) - counts.begin()) - 1;
    std::int64_t seen = counts[piece];
    std::int64_t place = PieceStart(piece);
    for (;; ++place) {
      if (stops(place) && ++seen == rank) return place;
    }
  }
  std::int64_t IStop(std::int64_t k) const {
    return NthFromLeft(k, notBelow_, [&](std::int64_t place) { return IStopsAt(place); });
  }
  std::int64_t JStop(std::int64_t k) const {
    return NthFromLeft(notAbove_.back() - k + 1, notAbove_, [&](std::int64_t place) { return JStopsAt(place); });
  }

  // The exchanges 1..count, in pieces of consecutive k; each piece's first
  // stops are found before any record moves.
  void Exchange(std::int64_t count, const Fork& fork) {
    if (count == 0) return;
    const auto firstOf = [&](int piece) { return 1 + count * piece / pieces_; };
    std::vector<std::pair<std::int64_t, std::int64_t>> starts(static_cast<std::size_t>(pieces_));
    ForEachPiece(0, pieces_, fork, [&](int piece) {
      if (firstOf(piece) < firstOf(piece + 1)) starts[piece] = {IStop(firstOf(piece)), JStop(firstOf(piece))};
    });
    ForEachPiece(0, pieces_, fork, [&](int piece) {
      auto [i, j] = starts[piece];
      for (std::int64_t k = firstOf(piece); k < firstOf(piece + 1); ++k) {
        if (k > firstOf(piece)) {
          while (!IStopsAt(++i)) {
          }
          while (!JStopsAt(--j)) {
          }
        }
        std::swap(table_[i], table_[j]);
      }
    });
  }

  Entry* table_;
  int lo_;
  int hi_;
  int pieces_;
  decltype(Entry::key) pivot_;
  std::vector<std::int64_t> notBelow_;  // i stops in the pieces before each, then up to each
  std::vector<std::int64_t> notAbove_;  // the same for the j stops
};

// Partition(table, lo, hi) on records numbered in 64 bits, its counts and exchanges in `pieces` pieces.
template <typename Entry, typename Fork>
Split PartitionInPieces(Entry* table, int lo, int hi, int pieces, const Fork& fork) {
  return PiecewisePartition<Entry, Fork>(table, lo, hi, pieces).Run(fork);
}

}  // namespace veltrix
