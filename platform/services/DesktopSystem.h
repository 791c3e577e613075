#pragma once
// What the services ask of the device: open an address in the desktop's own
// handler, show a folder, put text on the clipboard, say whether any network
// is up. Callers go through Services (platform/services/Services.h), which
// checks every address before it gets here.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace wb {

class DesktopSystem {
 public:
  virtual ~DesktopSystem() = default;
  // `address` is already checked (https). False when the handler cannot start.
  virtual bool OpenAddress(const std::string& address) = 0;
  virtual bool OpenFolder(const std::filesystem::path& folder) = 0;
  virtual bool CopyText(std::string_view text) = 0;
  // Some interface other than loopback is up (a cable, Wi-Fi, mobile data).
  virtual bool HasNetwork() = 0;
};

// Headless runs and tests: nothing leaves the process; what was asked is kept.
class RecordingDesktopSystem final : public DesktopSystem {
 public:
  std::vector<std::string> opened;
  std::vector<std::filesystem::path> folders;
  std::vector<std::string> copied;
  bool network = true;

  bool OpenAddress(const std::string& address) override {
    opened.push_back(address);
    return true;
  }
  bool OpenFolder(const std::filesystem::path& folder) override {
    folders.push_back(folder);
    return true;
  }
  bool CopyText(std::string_view text) override {
    copied.emplace_back(text);
    return true;
  }
  bool HasNetwork() override { return network; }
};

// The desktop (platform/backend/desktop): xdg-open started with an argument
// vector (never a shell), the window's clipboard, the system's interfaces.
std::unique_ptr<DesktopSystem> OpenDesktopSystem();

}  // namespace wb
