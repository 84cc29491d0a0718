// A saved session: the strokes the program read, as a key script.
#include "host/session_keys.h"

#include <cstring>
#include <iostream>

#include "platform/safe_file.h"

namespace veltrix::host {

// Collects the strokes the program takes and turns them into a replayable key script. Add reads
// the modifiers from the keyboard flags as it runs, so it has to be called while they still belong
// to the stroke.
void SessionKeys::Add(const platform::Pc& pc, platform::KeyCode key) {
  const bool shift = (pc.keyboard.Flags17() & (platform::kLeftShiftBit | platform::kRightShiftBit)) != 0;
  // Tests the key being held down; the Caps Lock toggle is a separate bit, kept in Flags17.
  const bool caps = (pc.keyboard.Flags18() & platform::kCapsLockHeldBit) != 0;
  keys_.push_back(ScriptKey{key, shift, caps});
}

std::string SessionKeys::ScriptText() const {
  return "# The keys a Veltrix session read; --keys FILE replays it.\n" + KeysText() + "\n";
}

std::string SaveSessionKeys(const SessionKeys& keys, const std::filesystem::path& file) {
  if (const int error = platform::WriteWholeFile(file.string(), keys.ScriptText()); error != 0) {
    return "cannot write the keys to " + file.string() + ": " + std::strerror(error);
  }
  std::cerr << "keys written: " << file.string() << std::endl;
  return "";
}

}  // namespace veltrix::host
