/*
 * Turns a signal into an ordinary quit: Note stores its number in a flag, since a handler may not
 * log or call the engine, and the watcher's Update polls that flag.
 */
#include "app/SignalQuit.h"

#include <csignal>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

namespace wb {

namespace {
volatile std::sig_atomic_t g_signal = 0;

void Note(int signal) { g_signal = signal; }
}  // namespace

void SignalQuit::Install() {
  struct sigaction action {};
  action.sa_handler = Note;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESETHAND;
  for (int signal : {SIGTERM, SIGHUP, SIGINT}) {
    // A signal ignored by whoever started us stays ignored (nohup, a shell's background job).
    struct sigaction old {};
    if (sigaction(signal, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) continue;
    sigaction(signal, &action, nullptr);
  }
  Engine& engine = Engine::Current();
  GameObject* watcher = GameObject::Create("SignalQuit");
  watcher->AddComponent<SignalQuit>();
  engine.DontDestroyOnLoad(watcher);
}

int SignalQuit::Received() { return g_signal; }

void SignalQuit::Update() {
  // The flag is never cleared, so the quitRequested test keeps the log line and the Quit call from
  // repeating in later frames.
  if (g_signal == 0 || Engine::Current().quitRequested()) return;
  Log::Info("signal {}: saving and quitting", static_cast<int>(g_signal));
  Engine::Current().Quit();
}

}  // namespace wb
