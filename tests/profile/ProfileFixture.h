#pragma once
// A headless engine (in-memory store, or a real data folder) with a profile
// built from a level table, fake remote values and a fake window stack that
// records what the profile opened.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/SettingsStore.h"
#include "profile/GameData.h"
#include "profile/Game_Manager.h"
#include "tests/support/TestWorld.h"

namespace wb::test {

class ProfileTest : public ::testing::Test {
 protected:
  ProfileTest() { Boot(); }

  // A new engine (the previous one ends first, with a clean quit).
  void Boot(std::filesystem::path dataDir = {}, std::string systemLanguage = "en") {
    engine.reset();
    EngineConfig c = HeadlessConfig(1, std::move(dataDir));
    c.systemLanguage = std::move(systemLanguage);
    engine = std::make_unique<Engine>(c);
  }

  // A profile configured with `levels` and the six default power-ups, its
  // hooks wired to `remote` and `opened`; Awake has run, Start has not.
  Game_Manager* MakeProfile(std::vector<Levelclass> levels = GameData::DefaultLevels()) {
    engine->BeginBuild();
    profile = GameObject::Create("GameManager")->AddComponent<Game_Manager>();
    profile->levels = std::move(levels);
    profile->powerUps = GameData::DefaultPowerUps();
    profile->updateWindow = GameObject::Create("UpdateWindow");
    profile->rate = GameObject::Create("RateWindow");
    engine->EndBuild();
    profile->updateWindow->SetActive(false);
    profile->rate->SetActive(false);
    profile->hooks.remote = [this]() -> const RemoteProfileValues* { return remoteExists ? &remote : nullptr; };
    profile->hooks.openWindow = [this](GameObject* w) {
      opened.push_back(w->name());
      w->SetActive(true);
      return true;
    };
    return profile;
  }

  // n plain levels; the entries listed in `minigames` are minigames.
  static std::vector<Levelclass> Table(int n, std::vector<int> minigames = {}) {
    std::vector<Levelclass> t(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) t[i].LevelName = "Level_" + std::to_string(i + 1);
    for (int m : minigames) t[m].isMinigame = true;
    return t;
  }

  void Step(int frames = 1) { engine->StepFrames(frames); }
  SettingsStore& store() { return engine->store(); }

  Game_Manager* profile = nullptr;
  RemoteProfileValues remote;
  bool remoteExists = false;
  std::vector<std::string> opened;
  // Last, so it ends (and quits cleanly) while the hooks' targets still exist.
  std::unique_ptr<Engine> engine;
};

}  // namespace wb::test
