// Remote values over real HTTP: a server on 127.0.0.1 serves
// /remote-config.json; each "start" is a fresh engine on the same data folder,
// as the next launch of the game would be.
#include <gtest/gtest.h>

#include <atomic>

#include "profile/Game_Manager.h"
#include "profile/ProfileSetup.h"
#include "services/RemoteConfigMain.h"
#include "services/ServiceObjects.h"
#include "tests/services/LocalServer.h"
#include "tests/support/TestWorld.h"

namespace wb::test {
namespace {

// Each Launch replaces the engine, while the server, the cache and normally the data folder stay.
// The folder is held by pointer so that a test can swap in an empty one. The engine is declared
// last and so destroyed first, while the folders and the server still exist.
class RemoteConfigTest : public ::testing::Test {
 protected:
  // Call once, before the first Launch. The answer is captured by copy because the route keeps it
  // after this call returns.
  void Serve(std::function<void(const httplib::Request&, httplib::Response&)> answer) {
    server.server.Get("/remote-config.json", [this, answer](const httplib::Request& q, httplib::Response& r) {
      {
        // Requests arrive on the server's own thread, hence the lock. Its scope ends before the
        // answer runs, so a slow answer does not hold it. A missing header is recorded as an empty
        // string.
        std::lock_guard lock(mutex);
        ifNoneMatch.push_back(q.get_header_value("If-None-Match"));
      }
      answer(q, r);
    });
    server.Start();
  }

  // One launch of the game against `base`, until the remote values are read.
  RemoteConfigMain& Launch(const std::string& base) {
    // The old engine is destroyed first. Assigning the new one directly would build it while the
    // old one was still alive on the same data folder.
    engine.reset();
    engine = std::make_unique<Engine>(HeadlessConfig(1, data->path()));
    UseServer(base, cache.path(), data->path());
    Services::Get().remote().timeoutMs = 2000;  // wide enough for a loaded machine; the slow server waits longer
    EnsureProfileObjects();
    EnsureServiceObjects();
    // canContinue must turn true after a failed fetch as well, since the failure cases wait on
    // this same condition.
    EXPECT_TRUE(StepUntil(*engine, [] { return RemoteConfigMain::instance && RemoteConfigMain::instance->canContinue; }));
    engine->StepFrames(2);  // the profile takes the values in its next frame step
    return *RemoteConfigMain::instance;
  }
  // Index 0 is the ninja here and in powerUpCost, so a test can compare the fetched price with the
  // one the profile uses.
  int NinjaPrice() { return Game_Manager::instance->powerUps[0].price; }

  std::mutex mutex;
  std::vector<std::string> ifNoneMatch;
  std::unique_ptr<TempDir> data = std::make_unique<TempDir>();
  TempDir cache;
  LocalServer server;
  std::unique_ptr<Engine> engine;
};

TEST_F(RemoteConfigTest, FetchedValuesAreActivatedTruncatedAndReachTheProfilesPrices) {
  Serve([](const httplib::Request&, httplib::Response& r) {
    r.set_header("ETag", "\"v1\"");
    // Whole-number settings drop their fraction: 999.9 becomes 999 and 20.7 becomes 20, not 1000
    // and 21. The camera speed stays a float and keeps 4.5.
    r.set_content(R"({"ninja_cost": 999.9, "archers_cost": 1300, "pig_reward": 7, "ninja_life_time": 20.7,
                      "camPathVelocity": 4.5, "version": "0.1", "unknown_key": 5})",
                  "application/json");
  });
  RemoteConfigMain& rc = Launch(server.base());
  // Only the first and last prices were served. The four between them are defaults, so a partial
  // answer must leave the other values alone, and an unknown key must not spoil the rest.
  EXPECT_EQ(rc.powerUpCost, (std::vector<int>{999, 800, 500, 1000, 1800, 1300}));
  EXPECT_EQ(rc.pigReward, 7);
  EXPECT_EQ(rc.appleReward, 20) << "the apple's key is its own";
  EXPECT_EQ(rc.ninjaLifeTime, 20);
  EXPECT_FLOAT_EQ(rc.camPathVelocity, 4.5f);
  EXPECT_EQ(rc.titleName, "Radove");
  EXPECT_EQ(NinjaPrice(), 999) << "the price in use is the remote one";
  EXPECT_FLOAT_EQ(Game_Manager::instance->powerUps[0].timeLife, 20.0f);
  EXPECT_EQ(Services::Get().remote().statusText(), "success");
}

TEST_F(RemoteConfigTest, TheNextStartBeginsFromTheActivatedValuesAndAsksWithTheirETag) {
  std::atomic<int> calls{0};
  Serve([&](const httplib::Request& q, httplib::Response& r) {
    // The first request gets the full body, and a later one gets 304 only if it carries the tag. A
    // 304 has no body, so the 999 seen after the second start can only come from what the first
    // one stored.
    if (++calls > 1 && q.get_header_value("If-None-Match") == "\"v1\"") {
      r.status = 304;
      return;
    }
    r.set_header("ETag", "\"v1\"");
    r.set_content(R"({"ninja_cost": 999.9})", "application/json");
  });
  Launch(server.base());
  EXPECT_EQ(NinjaPrice(), 999);
  RemoteConfigMain& again = Launch(server.base());
  // One request is expected for each launch, and the indexing below depends on there being two.
  ASSERT_EQ(ifNoneMatch.size(), 2u);
  EXPECT_EQ(ifNoneMatch[0], "") << "a first start has nothing to compare";
  EXPECT_EQ(ifNoneMatch[1], "\"v1\"");
  EXPECT_EQ(again.powerUpCost[0], 999) << "304: the values activated before stand";
  EXPECT_EQ(NinjaPrice(), 999);
}

// Every failure leaves the defaults (first start) or the values activated
// before (a later one), and says so in one line.
TEST_F(RemoteConfigTest, FailuresKeepTheDefaultsOrTheLastActivatedValuesWithOneLine) {
  std::atomic<int> mode{0};
  std::atomic<bool> firstGood{false};
  Serve([&](const httplib::Request&, httplib::Response& r) {
    // The exchange makes the good answer single-use: the first request after the flag is set gets
    // 700 and 3, and later ones fall through to the failure mode.
    if (firstGood.exchange(false)) {
      r.set_content(R"({"ninja_cost": 700, "pig_reward": 3})", "application/json");
      return;
    }
    switch (mode.load()) {
      // 2600 ms is beyond the 2000 ms limit set in Launch, so the client gives up before this
      // answer is sent.
      case 1: std::this_thread::sleep_for(std::chrono::milliseconds(2600)); r.set_content("{}", "application/json"); break;
      case 2: r.status = 500; break;
      case 3: r.set_content(R"({"ninja_cost": 12,)", "application/json"); break;
      case 4: r.set_content(R"({"ninja_cost": "cheap", "pig_reward": "many"})", "application/json"); break;
      // The body is well-formed JSON with a text of 204,800 characters, so its size is the only
      // reason to refuse it.
      case 5: r.set_content(R"({"title": ")" + std::string(200 * 1024, 'x') + "\"}", "application/json"); break;
      case 6: r.set_content(R"([1, 2, 3])", "application/json"); break;
    }
  });
  struct Case { const char* what; int mode; const char* line; };
  const Case cases[] = {{"server down", 0, "Couldn't connect"}, {"slow past the time-out", 1, "no answer within"},
                        {"status 500", 2, "answered 500"},       {"malformed JSON", 3, "malformed JSON"},
                        {"wrong types", 4, "wrong type"},        {"a huge body", 5, "body over"},
                        {"not an object", 6, "not an object"}};
  for (bool earlier : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (earlier ? ", after an earlier activation" : ", first start"));
      engine.reset();
      // Without a new folder, the 700 activated by one case would still be there when a later case
      // expects the default of 1500.
      data = std::make_unique<TempDir>();  // each case its own data folder
      if (earlier) {
        firstGood = true;
        Launch(server.base());
        ASSERT_EQ(NinjaPrice(), 700);
      }
      mode = c.mode;
      // Capturing starts after the good launch, so the counts below cover the failing launch
      // alone.
      LogCapture log;
      ClosedPort down;
      RemoteConfigMain& rc = Launch(c.mode == 0 ? down.base() : server.base());
      EXPECT_EQ(rc.powerUpCost[0], earlier ? 700 : 1500);
      EXPECT_EQ(rc.pigReward, earlier ? 3 : 10);
      EXPECT_EQ(NinjaPrice(), earlier ? 700 : 1500);
      // Together the two counts demand one line about the remote values and one naming the cause,
      // even where two values are wrong at once.
      EXPECT_EQ(log.Count("remote values"), 1u) << ::testing::PrintToString(log.lines());
      EXPECT_EQ(log.Count(c.line), 1u) << ::testing::PrintToString(log.lines());
    }
  }
}

TEST_F(RemoteConfigTest, TheDefaultVersionIsTheRunningOneAndASecondComponentRemovesItself) {
  ClosedPort down;
  RemoteConfigMain& rc = Launch(down.base());
  EXPECT_EQ(rc.versionCode, WALLBOW_VERSION);
  EXPECT_EQ(rc.versionCode, Game_Manager::instance->appVersion);
  GameObject* second = GameObject::Create("RemoteConfig2");
  second->AddComponent<RemoteConfigMain>();
  // The duplicate is given one frame to remove itself, after which the instance must still be the
  // first component.
  engine->StepFrames(1);
  EXPECT_EQ(RemoteConfigMain::instance.get(), &rc);
  EXPECT_EQ(GameObject::Find("RemoteConfig2"), nullptr) << "the duplicate's object is gone";
}

}  // namespace
}  // namespace wb::test
