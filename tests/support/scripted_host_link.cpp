// The scripted front end: the keys of each moment typed in order, the run
// ended when the program waits past the last of them.
#include "support/scripted_host_link.h"

#include "platform/us_layout.h"

namespace veltrix::platform::testing_support {
namespace {

TextScreen ScreenOf(const Console& console) {
  TextScreen screen;
  for (int row = 1; row <= kTextRows; ++row) screen[row] = console.RowText(row);
  return screen;
}

}  // namespace

void ScriptedHostLink::QueueText(std::string_view text) {
  for (char character : text) Queue(Character(character));
}

void ScriptedHostLink::QueueLine(std::string_view text) {
  QueueText(text);
  Queue(kReturnKey);
}

void ScriptedHostLink::WaitForKey(Pc& pc) {
  ++waits;
  screens_.push_back(ScreenOf(pc.console));
  if (atWait) atWait(pc);
  if (pc.keyboard.BufferedStrokes() > 0) return;
  if (emptyWaits_ > 0) {
    --emptyWaits_;
    return;
  }
  if (queued_.empty()) pc.dos.Halt(kOutOfKeys);
  pc.keyboard.Type(queued_.front());
  queued_.pop_front();
}

void ScriptedHostLink::Pause(Pc& pc, unsigned milliseconds) {
  pauses.push_back(milliseconds);
  if (atPause) atPause(pc, milliseconds);
  while (!atPauses_.empty() && atPauses_.front().pause <= pauses.size()) {
    pc.keyboard.Type(atPauses_.front().key);
    atPauses_.pop_front();
  }
}

void ScriptedHostLink::Poll(Pc& pc) {
  ++polls;
  if (atPoll) atPoll(pc);
  for (KeyCode key : aheadAtPoll_) pc.keyboard.Type(key);
  aheadAtPoll_.clear();
}

}  // namespace veltrix::platform::testing_support
