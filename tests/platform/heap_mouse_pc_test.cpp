// The heap's budget, the harmless mouse driver, and the wiring of the PC.
#include <gtest/gtest.h>

#include <algorithm>

#include "machine.h"

namespace veltrix::platform::testing {
namespace {

// Drives a Heap and a Mouse on their own, then builds whole Pc objects to see that a PcConfig
// reaches the devices. The heap keeps a byte count against a fixed capacity: Allocate raises it,
// and Release lowers it by the size the caller passes back. The Pc holds a reference to its host
// link, so each test declares the host first and it is destroyed last.
TEST(HeapTest, BlocksComeZeroedFromTheBudgetAndGoBack) {
  Heap heap(1000);
  auto* first = static_cast<unsigned char*>(heap.Allocate(600));
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(std::all_of(first, first + 600, [](unsigned char byte) { return byte == 0; }));
  EXPECT_EQ(heap.Used(), 600u);
  EXPECT_EQ(heap.LargestFreeBlock(), 400u);
  EXPECT_EQ(heap.Allocate(401), nullptr) << "larger than the largest free block";
  EXPECT_EQ(heap.Used(), 600u);
  void* second = heap.Allocate(400);
  ASSERT_NE(second, nullptr) << "an exact fit";
  EXPECT_EQ(heap.LargestFreeBlock(), 0u);
  heap.Release(first, 600);
  // The sizes given back match those asked for, 600 + 400, which brings the count from 1000 to 0.
  heap.Release(second, 400);
  EXPECT_EQ(heap.Used(), 0u);
  EXPECT_EQ(heap.LargestFreeBlock(), 1000u);
}

TEST(HeapTest, ReleasingNoBlockChangesNothing) {
  Heap heap(1000);
  void* block = heap.Allocate(100);
  heap.Release(nullptr, 100);
  EXPECT_EQ(heap.Used(), 100u);
  heap.Release(block, 100);
}

TEST(HeapTest, AnEmptyHeapRefusesEveryBlockButAnEmptyOne) {
  Heap heap(0);
  EXPECT_EQ(heap.Allocate(1), nullptr);
  // A request for no bytes yields a real pointer even at capacity 0, so null keeps its one meaning
  // of a refusal.
  void* nothing = heap.Allocate(0);
  EXPECT_NE(nothing, nullptr);
  heap.Release(nothing, 0);
}

TEST(MouseTest, ResetReportsTheDriverAndIsCounted) {
  Mouse mouse;
  EXPECT_EQ(mouse.Reset(), -1) << "AX = FFFFh, a driver is installed";
  mouse.SetInstalled(false);
  EXPECT_EQ(mouse.Reset(), 0);
  // The reset that found no driver counts too.
  EXPECT_EQ(mouse.ResetCount(), 2);
}

TEST(MouseTest, TheGraphicsCursorMasksAreRecorded) {
  Mouse mouse;
  EXPECT_FALSE(mouse.CursorDefined());
  std::array<std::uint16_t, 32> masks{};
  masks[0] = 0xFFFF;
  masks[1] = 0x8FFF;
  // Both ends of the array are set, so a copy that stops short of the last word shows.
  masks[31] = 0x0180;
  mouse.DefineGraphicsCursor(1, 1, masks);
  EXPECT_TRUE(mouse.CursorDefined());
  EXPECT_EQ(mouse.CursorMasks(), masks);
}

TEST(PcTest, TheConfigurationReachesTheDevices) {
  ScriptedHostLink host;
  PcConfig config;
  config.adapter = Adapter::kHercules;
  config.heapBytes = 4321;
  config.corruptedDrivers = {"HERC", "CGA"};
  Pc pc(config, host);
  EXPECT_EQ(&pc.host, &host);
  EXPECT_EQ(pc.graphics.InstalledAdapter(), Adapter::kHercules);
  // 4321 differs from the default of 300000, so a configuration that was ignored would show.
  EXPECT_EQ(pc.heap.Capacity(), 4321u);
  EXPECT_EQ(pc.heap.Used(), 0u);
  EXPECT_EQ(pc.corruptedDrivers, (std::vector<std::string>{"HERC", "CGA"}));
  EXPECT_EQ(pc.display, DisplayKind::kText);
  EXPECT_EQ(pc.milliseconds, 0u);
}

TEST(PcTest, TheDefaultMachineHasAVgaAndTheFullHeap) {
  ScriptedHostLink host;
  Pc pc(PcConfig{}, host);
  EXPECT_EQ(pc.graphics.InstalledAdapter(), Adapter::kVga);
  EXPECT_EQ(pc.heap.Capacity(), 300000u);
}

}  // namespace
}  // namespace veltrix::platform::testing
