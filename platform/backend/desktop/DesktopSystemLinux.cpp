// The desktop's own handler for addresses and folders (xdg-open, started
// with an argument vector through posix_spawnp: no shell ever reads the
// address), the window's clipboard, and the network interfaces.
#include <SDL.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fcntl.h>

#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

#include "platform/Log.h"
#include "platform/services/DesktopSystem.h"

extern char** environ;

namespace wb {

namespace {

bool Spawn(const std::string& target) {
  std::string program = "xdg-open";
  std::vector<char*> argv = {program.data(), const_cast<char*>(target.c_str()), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) {
    Log::Warn("desktop: cannot start xdg-open: {}", std::strerror(rc));
    return false;
  }
  // Reaped off the frame loop, so no finished handler lingers as a zombie.
  std::thread([pid] {
    int status = 0;
    waitpid(pid, &status, 0);
  }).detach();
  return true;
}

class LinuxDesktopSystem final : public DesktopSystem {
 public:
  bool OpenAddress(const std::string& address) override { return Spawn(address); }
  bool OpenFolder(const std::filesystem::path& folder) override { return Spawn(folder.string()); }

  bool CopyText(std::string_view text) override {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return false;  // headless: no window, no clipboard
    return SDL_SetClipboardText(std::string(text).c_str()) == 0;
  }

  // Asked every frame: the interfaces are read again at most once a second.
  bool HasNetwork() override {
    auto now = std::chrono::steady_clock::now();
    if (now < nextLook_) return up_;
    nextLook_ = now + std::chrono::seconds(1);
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return up_ = false;
    bool up = false;
    for (ifaddrs* i = list; i && !up; i = i->ifa_next)
      up = i->ifa_addr && (i->ifa_flags & IFF_UP) && (i->ifa_flags & IFF_RUNNING) && !(i->ifa_flags & IFF_LOOPBACK);
    freeifaddrs(list);
    return up_ = up;
  }

 private:
  std::chrono::steady_clock::time_point nextLook_{};
  bool up_ = false;
};

}  // namespace

std::unique_ptr<DesktopSystem> OpenDesktopSystem() { return std::make_unique<LinuxDesktopSystem>(); }

}  // namespace wb
