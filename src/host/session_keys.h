// The keys the program read, in order, with the modifiers it saw: a saved
// session, written as a key script that --keys replays to the same pictures.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "host/key_script.h"
#include "platform/pc.h"

namespace veltrix::host {

class SessionKeys {
 public:
  // A stroke the program took to read, with Shift and the Caps Lock key as they are now.
  void Add(const platform::Pc& pc, platform::KeyCode key);
  // The script of the keys so far, with a comment line that says what it is.
  std::string ScriptText() const;
  // The keys alone, as one line of a key script.
  std::string KeysText() const { return ScriptTextOfKeys(keys_); }

 private:
  std::vector<ScriptKey> keys_;
};

// Writes the session's script to `file` through the safe writer and names the
// file on standard error; returns the failure's message, empty after success.
std::string SaveSessionKeys(const SessionKeys& keys, const std::filesystem::path& file);

}  // namespace veltrix::host
