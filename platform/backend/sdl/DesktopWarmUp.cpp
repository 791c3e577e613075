#include "platform/DesktopWarmUp.h"

#include <dlfcn.h>

#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace wb {

namespace {

// The names SDL and the GL dispatch load; the driver's own folder comes from
// the environment as Mesa reads it, else the distribution's. Debian's Mesa
// ships every driver as one file under many names, so one name warms them all.
std::vector<std::string> LibrariesToLoad() {
  std::vector<std::string> names = {"libGL.so.1", "libGLX_mesa.so.0"};
  std::string dir = "/usr/lib/x86_64-linux-gnu/dri";
  if (const char* d = std::getenv("LIBGL_DRIVERS_PATH"); d && *d) {
    dir = d;
    if (auto colon = dir.find(':'); colon != std::string::npos) dir.resize(colon);
  }
  names.push_back(dir + "/swrast_dri.so");
  return names;
}

class DlopenWarmUp final : public DesktopWarmUp {
 public:
  DlopenWarmUp() : worker_([this] { Load(); }) {}
  ~DlopenWarmUp() override {
    Wait();
    for (void* h : handles_) dlclose(h);  // the window's own loads keep them
  }
  void Wait() override {
    if (worker_.joinable()) worker_.join();
  }

 private:
  void Load() {
    for (const std::string& name : LibrariesToLoad())
      if (void* h = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL)) handles_.push_back(h);
  }

  std::vector<void*> handles_;  // written by the worker, read after the join
  std::thread worker_;          // last: starts once the handles exist
};

}  // namespace

std::unique_ptr<DesktopWarmUp> StartDesktopWarmUp() { return std::make_unique<DlopenWarmUp>(); }

}  // namespace wb
