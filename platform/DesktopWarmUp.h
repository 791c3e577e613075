#pragma once
// Loads the desktop's GPU driver libraries on a worker thread while the game
// boots, so opening the window does not wait for them (the driver, with its
// shader compiler, is the largest thing a windowed start loads). Only
// libraries are loaded: nothing touches the display. Dropping it waits for
// the worker; the libraries stay loaded while the window uses them.
#include <memory>

namespace wb {

class DesktopWarmUp {
 public:
  virtual ~DesktopWarmUp() = default;
  // Waits for the worker to finish (the window's own loading then finds the
  // libraries in place).
  virtual void Wait() = 0;
};

std::unique_ptr<DesktopWarmUp> StartDesktopWarmUp();

}  // namespace wb
