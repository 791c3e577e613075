// Analytics over real HTTP: a collector on 127.0.0.1 takes POST /v1/logs in
// OTLP JSON. Levels report through the path a player's win takes; records
// made without a server wait in the store and leave at a later start, once.
#include <gtest/gtest.h>

#include <atomic>

#include "minigames/MiniGameManager.h"
#include "platform/SettingsStore.h"
#include "scenes/GameScenes.h"
#include "services/AnalyticsEvents.h"
#include "services/ServiceObjects.h"
#include "tests/services/LocalServer.h"
#include "tests/support/LevelFixture.h"

namespace wb::test {
namespace {

// The collector: every record it took, with its attributes flattened.
struct Collector {
  // Strings only, so a record outlives the parsed request it came from.
  struct Record {
    std::string severity, body;
    std::map<std::string, std::string> attributes;  // intValue as its text
  };
  LocalServer server;
  std::mutex mutex;
  std::vector<Record> records;
  std::atomic<int> status{200};
  std::atomic<bool> once{false};  // the status above for one request, then 200
  std::atomic<int> posts{0};

  Collector() {
    server.server.Post("/v1/logs", [this](const httplib::Request& q, httplib::Response& r) {
      // Counted before the status is looked at, so refused requests show in posts although they
      // add no records.
      ++posts;
      Json j = Json::parse(q.body, nullptr, false);
      if (status != 200) {
        r.status = status;
        // Going back to 200 here, while the refusal is being answered, limits it to a single
        // batch; the next one is stored.
        if (once) status = 200;
        return;
      }
      std::lock_guard lock(mutex);
      for (const Json& rl : j.value("resourceLogs", Json::array()))
        for (const Json& sl : rl.value("scopeLogs", Json::array()))
          for (const Json& lr : sl.value("logRecords", Json::array())) {
            Record rec{lr.value("severityText", ""), lr["body"].value("stringValue", ""), {}};
            for (const Json& a : lr.value("attributes", Json::array())) {
              const Json& v = a["value"];
              // OTLP JSON writes 64-bit integers as strings, so both kinds are read as text and a
              // success flag compares as "1". An attribute with neither kind shows as "?".
              rec.attributes[a["key"]] = v.contains("stringValue") ? v["stringValue"].get<std::string>()
                                                                   : v.value("intValue", std::string("?"));
            }
            records.push_back(rec);
          }
      r.set_content("{}", "application/json");
    });
    server.Start();
  }
  // Returns a copy made under the lock, because the server's thread may add records while the test
  // reads.
  std::vector<Record> Taken() {
    std::lock_guard lock(mutex);
    return records;
  }
};

class AnalyticsLevelTest : public LevelFixture {};

TEST_F(AnalyticsLevelTest, Level12ReportsItsStartAndItsWinWithTheLevelParameter) {
  Collector collector;
  TempDir cache;
  UseServer(collector.server.base(), cache.path());
  EnsureServiceObjects();
  // One zombie makes the whole level: its death is enough for the win.
  LevelManager* l = Load("Level_12", [](LevelManager& m) {
    m.zombieAmount = 1;
    m.zombieSpawnRate = m.minSpawnRate = 1;
  });
  Step(3);
  ASSERT_EQ(l->levelId, 12);
  // The flag is set by hand in place of a shot; the level has to notice the death and report the
  // win in its own frames.
  l->zombiePool[0]->GetComponent<ZombieController>()->dead = true;
  // Both conditions are needed: the collector holds the records before the client has read the
  // answer, and until then the queue may not be empty as checked below.
  ASSERT_TRUE(wb::test::StepUntil(engine, [&] { return collector.Taken().size() >= 2 && !Services::Get().analytics().sending(); }));
  auto got = collector.Taken();
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].attributes["event.name"], "level_start");
  EXPECT_EQ(got[0].attributes["level"], "level12");
  EXPECT_EQ(got[1].attributes["event.name"], "level_end");
  EXPECT_EQ(got[1].attributes["level"], "level12");
  EXPECT_EQ(got[1].attributes["success"], "1");
  EXPECT_EQ(got[1].severity, "INFO");
  EXPECT_EQ(Services::Get().analytics().queued(), 0u);
}

// Nobody shoots, so the gallery's clock runs out and the run is lost.
TEST_F(AnalyticsLevelTest, AMinigameReportsItsSceneNameAtItsStartAndItsEnd) {
  Collector collector;
  TempDir cache;
  UseServer(collector.server.base(), cache.path());
  EnsureServiceObjects();
  RegisterGameScenes(engine.scenes());
  ASSERT_TRUE(engine.scenes().LoadSceneImmediately("Minigame_Balloons"));
  Step();
  MiniGameManager* game = MiniGameManager::instance;
  ASSERT_TRUE(game);
  // The limit is 3600 frames, a minute of game time at 60 a second.
  ASSERT_GT(StepUntil([&] { return game->win || game->lose; }, 60 * 60), 0);
  ASSERT_TRUE(wb::test::StepUntil(engine, [&] { return collector.Taken().size() >= 2 && !Services::Get().analytics().sending(); }));
  auto got = collector.Taken();
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].attributes["event.name"], "level_start");
  EXPECT_EQ(got[0].attributes["level"], "Minigame_Balloons");
  EXPECT_EQ(got[1].attributes["event.name"], "level_end");
  EXPECT_EQ(got[1].attributes["level"], "Minigame_Balloons");
  // Success is compared with the game's own outcome, so the check holds whichever way the run
  // ends.
  EXPECT_EQ(got[1].attributes["success"], game->win ? "1" : "0");
}

// The sender is a single instance. A later one must remove just its component, since the object
// carrying it may hold other things.
TEST_F(AnalyticsLevelTest, ASecondSenderRemovesOnlyItsComponent) {
  EnsureServiceObjects();
  AnalyticsEvents* first = AnalyticsEvents::instance.get();
  GameObject* other = GameObject::Create("OtherSender");
  other->AddComponent<AnalyticsEvents>();
  Step();
  EXPECT_EQ(AnalyticsEvents::instance.get(), first);
  ASSERT_NE(GameObject::Find("OtherSender"), nullptr) << "its object stays";
  EXPECT_EQ(other->GetComponent<AnalyticsEvents>(), nullptr);
  // The first sender must still work after the second has gone: a removal that cleared the shared
  // instance would fail here.
  AnalyticsEvents::instance->OnShareEvent();
  EXPECT_EQ(Services::Get().analytics().queued(), 1u);
}

// Launches on one data folder, as the game's starts would be.
class AnalyticsQueueTest : public ::testing::Test {
 protected:
  // The old engine is destroyed before the new one is built; assigning the new one directly would
  // have both alive for a moment. The data folder stays the same across calls, which is what lets
  // the stored queue and settings pass from one launch to the next.
  void Launch(const std::string& base) {
    engine.reset();
    engine = std::make_unique<Engine>(HeadlessConfig(1, data.path()));
    UseServer(base, cache.path(), data.path());
    EnsureServiceObjects();
    engine->StepFrames(1);
  }
  Analytics& analytics() { return Services::Get().analytics(); }

  // Declared before the engine, so destroyed after it: the folders still exist while the engine
  // shuts down.
  TempDir data, cache;
  std::unique_ptr<Engine> engine;
};

TEST_F(AnalyticsQueueTest, EventsMadeOfflineWaitInTheStoreAndLeaveAtTheNextStartOnce) {
  Collector collector;
  ClosedPort down;
  Launch(down.base());
  AnalyticsEvents::instance->LevelStart("level3");
  AnalyticsEvents::instance->LevelEnd("level3", false);
  AnalyticsEvents::instance->ShowCrosspromo("Castle Cook");
  // The frame count matters: sending() is also false before the first attempt has begun, so
  // without it the wait could end at once and prove nothing.
  ASSERT_TRUE(StepUntil(*engine, [&] { return !analytics().sending() && engine->frameCount() > 30; }));
  EXPECT_EQ(analytics().queued(), 3u) << "no collector: they wait";

  Launch(collector.server.base());
  ASSERT_TRUE(StepUntil(*engine, [&] { return analytics().queued() == 0; }));
  auto got = collector.Taken();
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[1].attributes["success"], "0");
  EXPECT_EQ(got[2].attributes["event.name"], "open_game");
  EXPECT_EQ(got[2].attributes["item_name"], "Castle Cook");

  // A third start with the same store. Records that had been sent but not removed would arrive
  // again within these 60 frames.
  Launch(collector.server.base());
  engine->StepFrames(60);
  EXPECT_EQ(collector.Taken().size(), 3u) << "none twice";
}

TEST_F(AnalyticsQueueTest, TheQueueKeepsTheNewestPastItsBoundAndARefusedOrFailedBatchBehavesAsTold) {
  ClosedPort down;
  Launch(down.base());
  // Ten more than fit, so n0 to n9 are pushed out and n10 becomes the oldest kept.
  for (std::size_t i = 0; i < Analytics::kMaxQueued + 10; ++i)
    analytics().LogEvent("n" + std::to_string(i), {});
  EXPECT_EQ(analytics().queued(), Analytics::kMaxQueued);
  // Read from the stored preferences and not from the live object, because the next launch has
  // only the store to go on.
  Json stored = Json::parse(Prefs::GetString(Analytics::kQueueKey));
  EXPECT_EQ(stored.front()["body"]["stringValue"], "n10") << "the oldest went first";

  // A collector that is down for a while (503) keeps them; one that refuses the batch (400) drops it.
  Collector collector;
  collector.status = 503;
  Launch(collector.server.base());
  // Waiting for a post first makes sure that the 503 was really given before the queue is counted.
  ASSERT_TRUE(StepUntil(*engine, [&] { return collector.posts > 0 && !analytics().sending(); }));
  EXPECT_EQ(analytics().queued(), Analytics::kMaxQueued);
  // Set before the status: a request arriving between the two lines must not meet 400 with once
  // still off, or more than one batch could be refused.
  collector.once = true;
  collector.status = 400;
  Launch(collector.server.base());
  ASSERT_TRUE(StepUntil(*engine, [&] { return analytics().queued() == 0; }));
  // The first batch of kBatch records meets the 400 and is dropped; the remaining batches are
  // accepted, so the queue empties with exactly one batch lost.
  EXPECT_EQ(collector.Taken().size(), Analytics::kMaxQueued - Analytics::kBatch) << "only the refused batch is lost";
}

TEST_F(AnalyticsQueueTest, StatisticsOffQueuesNothingSendsNothingAndEmptiesTheQueue) {
  Collector collector;
  ClosedPort down;
  Launch(down.base());
  AnalyticsEvents::instance->OnShareEvent();
  ASSERT_EQ(analytics().queued(), 1u);
  // Turning statistics off also discards what was already waiting, not just later events.
  analytics().SetEnabled(false);
  EXPECT_EQ(analytics().queued(), 0u);
  AnalyticsEvents::instance->OnShareEvent();
  EXPECT_EQ(analytics().queued(), 0u);

  // This time the collector can be reached, so its silence comes from the stored setting and not
  // from a failed connection.
  Launch(collector.server.base());
  EXPECT_FALSE(analytics().enabled()) << "the setting is stored";
  AnalyticsEvents::instance->LevelStart("level1");
  engine->StepFrames(30);
  EXPECT_EQ(collector.posts, 0);
}

}  // namespace
}  // namespace wb::test
