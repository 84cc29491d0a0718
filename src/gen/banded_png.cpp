// Bands handed to the threads in turn; each thread keeps its own band's
// samples and rows, so the whole sampled page is never held at once.
#include "gen/banded_png.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>

#include "gen/sample_mean.h"
#include "meshfile/thread_budget.h"
#include "png/png_pieces.h"

namespace veltrix::gen {
namespace {

// A band's samples and its filtered rows, reused from band to band.
class BandWorker {
 public:
  explicit BandWorker(const SampledPicture& picture)
      : picture_(picture),
        mean_(picture.factor),
        samples_(static_cast<std::size_t>(picture.width) * picture.factor * kBandRows * picture.factor),
        rows_(RowLength() * kBandRows) {}

  png::DeflatedRows Piece(int band) {
    const int firstRow = band * kBandRows;
    const int rows = std::min(kBandRows, picture_.height - firstRow);
    const int factor = picture_.factor;
    const platform::RasterPage page{samples_.data(), picture_.width * factor, rows * factor};
    DrawBand(*picture_.list, picture_.thickness, firstRow * factor, page, filler_);
    for (int row = 0; row < rows; ++row) AverageRow(row);
    const bool last = firstRow + rows == picture_.height;
    return png::DeflateRows(rows_.data(), RowLength() * rows, last);
  }

 private:
  std::size_t RowLength() const { return static_cast<std::size_t>(picture_.width) * 3 + 1; }

  // The row's filter type first: none, which deflates the figure's flat colours best and costs nothing.
  void AverageRow(int row) {
    const std::size_t sampleRow = static_cast<std::size_t>(row) * picture_.factor * picture_.width * picture_.factor;
    std::uint8_t* target = rows_.data() + RowLength() * row;
    *target = 0;
    mean_.Row(samples_.data() + sampleRow, picture_.width, target + 1);
  }

  const SampledPicture& picture_;
  SampleMean mean_;
  std::vector<std::uint8_t> samples_;
  std::vector<std::uint8_t> rows_;
  platform::PolygonFiller filler_;
};

// The pieces of every band, each thread taking the next band not yet taken;
// the first failure is thrown again here once the threads are done.
std::vector<png::DeflatedRows> Pieces(const SampledPicture& picture, int jobs) {
  const int bands = (picture.height + kBandRows - 1) / kBandRows;
  std::vector<png::DeflatedRows> pieces(static_cast<std::size_t>(bands));
  std::atomic<int> next{0};
  std::mutex failureLock;
  std::exception_ptr failure;
  auto work = [&] {
    try {
      BandWorker worker(picture);
      for (int band = next++; band < bands; band = next++) pieces[static_cast<std::size_t>(band)] = worker.Piece(band);
    } catch (...) {
      next = bands;
      const std::lock_guard<std::mutex> hold(failureLock);
      if (!failure) failure = std::current_exception();
    }
  };
  {
    std::vector<meshfile::JoinedThread> threads;
    for (int thread = 1; thread < std::min(jobs, bands); ++thread) threads.emplace_back(work);
    work();
  }
  if (failure) std::rethrow_exception(failure);
  return pieces;
}

}  // namespace

std::string BandedPngBytes(const SampledPicture& picture, int jobs) {
  return png::PngBytesOfPieces(picture.width, picture.height, Pieces(picture, jobs));
}

}  // namespace veltrix::gen
