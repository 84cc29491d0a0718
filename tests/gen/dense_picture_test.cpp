// Pictures of the figure on the growable tables of --capacity: while the
// program's tables have room, the same PNG, GIF and numbered PNG bytes as the
// figure on the program's tables, in every display mode and about every axis.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "gen/dense_figure.h"
#include "gen/picture.h"
#include "gen_test_support.h"

namespace veltrix::gen {
namespace {

using testing_support::Request;

// The same figure twice: on the program's tables and on the growable ones, each with its own view.
struct TwoFigures {
  Figure program;
  Figure denseStart;
  DenseStore dense;
};

void BuildBoth(const FigureRequest& request, TwoFigures& figures) {
  BuildFigure(figures.program, request);
  std::ostringstream errors;
  ProgressLine progress(errors, false);
  ASSERT_FALSE(BuildDenseFigure(figures.denseStart, request, {}, 3, progress, figures.dense));
  ASSERT_EQ(figures.dense.triangles.size(), std::size_t{figures.program.surface.store.lastTriangle} + 1);
}

std::vector<std::string> Frames(ViewState& view, auto& store, const PictureRequest& request) {
  std::vector<std::string> frames;
  TurntablePictures(view, store, request, [&](int, const std::string& bytes) {
    frames.push_back(bytes);
    return true;
  });
  return frames;
}

TEST(DensePicture, TheProgramsTablesPictureWhileTheyHaveRoom) {
  const struct {
    std::uint16_t shape, type;
    int iterations;
    std::uint16_t mode;
    TurntableAxis axis;
  } cases[] = {{1, 1, 2, 1, TurntableAxis::kY},
               {2, 4, 3, 2, TurntableAxis::kX},
               {3, 6, 2, 3, TurntableAxis::kZ},
               {4, 9, 3, 4, TurntableAxis::kX},
               {2, 2, 3, 1, TurntableAxis::kZ}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "shape " << c.shape << " type " << c.type << " mode " << c.mode);
    TwoFigures figures;
    ASSERT_NO_FATAL_FAILURE(BuildBoth(Request(c.shape, c.type, c.iterations), figures));
    PictureRequest request;
    request.width = 240;
    request.height = 160;
    request.samples = 2;
    request.displayMode = c.mode;
    request.seed = 11;
    request.jobs = 2;
    request.turntableFrames = 3;
    request.turntableAxis = c.axis;
    ViewState& view = figures.program.view;
    ViewState& denseView = figures.denseStart.view;
    EXPECT_EQ(PictureBytes(denseView, figures.dense, request),
              PictureBytes(view, figures.program.surface.store, request));
    EXPECT_EQ(Frames(denseView, figures.dense, request), Frames(view, figures.program.surface.store, request));
    // Each turntable left its figure turned the same way.
    EXPECT_EQ(TurntableBytes(denseView, figures.dense, request),
              TurntableBytes(view, figures.program.surface.store, request));
  }
}

}  // namespace
}  // namespace veltrix::gen
