// The crash reporter with the real program (killed with SIGSEGV, then started
// again against a collector), pictures fetched with their limits, and the
// addresses and package identifiers the services refuse.
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fstream>

#include "platform/render/PngFile.h"
#include "platform/services/CrashReporter.h"
#include "platform/services/PictureRequest.h"
#include "platform/services/WebAddress.h"
#include "tests/services/LocalServer.h"
#include "tests/support/TestWorld.h"

// POSIX leaves this declaration to the program; it passes the test's own environment on to the
// child.
extern char** environ;

namespace wb::test {
namespace {

// Starts the built game as a separate process, since a fatal signal would otherwise end the test
// program itself. Returns its process id, or -1 if it could not be started. The caller must wait
// for it with WaitFor, which also collects it.
pid_t StartGame(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  std::string program = std::string(WALLBOW_TEST_BINARY_DIR) + "/wallbow";
  argv.push_back(program.data());
  // The argument list wants non-const pointers. They point into the caller's strings, which
  // outlive the spawn call.
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t io;
  posix_spawn_file_actions_init(&io);
  // The child's output and errors are thrown away so that they don't mix with the test's own.
  posix_spawn_file_actions_addopen(&io, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&io, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  int rc = posix_spawn(&pid, program.c_str(), &io, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&io);
  return rc == 0 ? pid : -1;
}

// Waits at most `seconds` for the child; its wait status, or -1 (then it is killed).
int WaitFor(pid_t pid, double seconds) {
  auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  int status = 0;
  while (std::chrono::steady_clock::now() < end) {
    // With WNOHANG the call returns 0 while the child still runs, so the loop can keep an eye on
    // the time.
    if (waitpid(pid, &status, WNOHANG) == pid) return status;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // SIGKILL can't be caught, so the blocking wait after it ends soon and leaves no zombie process.
  // The -1 returned counts on Linux as neither an exit nor a signal, so a timeout fails the
  // callers' checks.
  kill(pid, SIGKILL);
  waitpid(pid, &status, 0);
  return -1;
}

TEST(CrashReport, AProgramKilledWithSigsegvLeavesAReportThatTheNextStartSendsAsFatalThenDeletes) {
  TempDir data;
  // The huge frame count keeps the game running until the signal comes, instead of ending by
  // itself first.
  pid_t pid = StartGame({"--headless", "--data-dir", data.path().string(), "--scene", "Level_1", "--frames", "1000000"});
  ASSERT_GT(pid, 0);
  // The level is built in about 0.2 s here; then the crash, in the middle of its frames.
  std::this_thread::sleep_for(std::chrono::milliseconds(800));
  kill(pid, SIGSEGV);
  int status = WaitFor(pid, 10);
  ASSERT_TRUE(WIFSIGNALED(status)) << status;
  // The reporter must let the signal through after writing its report: a handler that exited
  // normally would hide the crash from the parent process.
  EXPECT_EQ(WTERMSIG(status), SIGSEGV) << "the signal still ends the program";
  auto report = CrashReporter::PendingReport(data.path());
  ASSERT_TRUE(report);
  EXPECT_EQ(CrashReporter::Field(*report, "signal"), "SIGSEGV (11)");
  EXPECT_EQ(CrashReporter::Field(*report, "version"), WALLBOW_VERSION);
  EXPECT_EQ(CrashReporter::Field(*report, "scene"), "Level_1");
  EXPECT_NE(report->find("backtrace:\n"), std::string::npos);

  LocalServer collector;
  std::mutex m;
  std::vector<Json> records;
  collector.server.Post("/v1/logs", [&](const httplib::Request& q, httplib::Response& r) {
    Json j = Json::parse(q.body, nullptr, false);
    std::lock_guard lock(m);
    for (const Json& lr : j["resourceLogs"][0]["scopeLogs"][0]["logRecords"]) records.push_back(lr);
    r.set_content("{}", "application/json");
  });
  collector.Start();
  // The same data folder is how the second start finds the report. Its 240 frames give the sending
  // time to finish and then let the program exit by itself.
  pid = StartGame({"--headless", "--data-dir", data.path().string(), "--services", collector.base(), "--frames", "240"});
  ASSERT_GT(pid, 0);
  status = WaitFor(pid, 20);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  // The collector is still running here, so its records are read under the lock.
  std::lock_guard lock(m);
  std::vector<Json> fatal;
  for (const Json& r : records)
    if (r["severityText"] == "FATAL") fatal.push_back(r);
  // Other records may arrive in the same run; only the fatal ones are counted, and a report sent
  // twice would fail.
  ASSERT_EQ(fatal.size(), 1u);
  EXPECT_NE(fatal[0]["body"]["stringValue"].get<std::string>().find("signal: SIGSEGV"), std::string::npos);
  EXPECT_FALSE(CrashReporter::PendingReport(data.path())) << "deleted once sent";
}

class PictureTest : public EngineTest {
 protected:
  // Makes a real 16 x 8 PNG by saving an image and reading its bytes back, then serves it in good
  // and bad forms. All routes are set before the server starts.
  PictureTest() {
    Image img(16, 8);
    TempDir dir;
    PngFile::Save(img, dir.path() / "p.png");
    std::ifstream in(dir.path() / "p.png", std::ios::binary);
    png.assign((std::istreambuf_iterator<char>(in)), {});
    server.server.Get("/icon.png", [this](const httplib::Request&, httplib::Response& r) { r.set_content(png, "image/png"); });
    server.server.Get("/big.png", [this](const httplib::Request&, httplib::Response& r) {
      // A valid picture with kMaxBytes of zeros behind it: it is over the limit by the size of the
      // PNG, and so refused for its length rather than its start.
      r.set_content(png + std::string(PictureRequest::kMaxBytes, '\0'), "image/png");
    });
    server.server.Get("/page.png", [](const httplib::Request&, httplib::Response& r) {
      // The declared type still says PNG, so only a look at the bytes themselves can refuse it.
      r.set_content("<html>not a picture</html>", "image/png");
    });
    server.server.Get("/slow.png", [this](const httplib::Request&, httplib::Response& r) {
      // More than twice the 300 ms that Fetch allows.
      std::this_thread::sleep_for(std::chrono::milliseconds(700));
      r.set_content(png, "image/png");
    });
    server.server.Get("/gone.png", [](const httplib::Request&, httplib::Response& r) { r.status = 404; });
    server.Start();
    UseServer(server.base(), cache.path());
  }
  // Steps the engine until the request is done, for at most StepUntil's 5 seconds. The callers
  // judge the result by ok() and error().
  std::shared_ptr<PictureRequest> Fetch(const std::string& url) {
    auto r = PictureRequest::Start(url, 300);
    StepUntil(engine, [&] { return r->done(); });
    return r;
  }
  std::string png;
  LocalServer server;
  TempDir cache;
};

TEST_F(PictureTest, OnlyASmallPngOrJpegInTimeBecomesAPicture) {
  auto good = Fetch(server.base() + "/icon.png");
  ASSERT_TRUE(good->ok()) << good->error();
  EXPECT_EQ(good->image()->width, 16);
  struct Case { const char* path; const char* why; };
  // Each case names a part of its error text, so a picture refused for the wrong reason fails as
  // well.
  for (Case c : {Case{"/big.png", "body over"}, Case{"/page.png", "not a PNG or JPEG"},
                 Case{"/slow.png", "no answer within 300 ms"}, Case{"/gone.png", "answered 404"}}) {
    auto r = Fetch(server.base() + c.path);
    EXPECT_FALSE(r->ok()) << c.path;
    EXPECT_NE(r->error().find(c.why), std::string::npos) << c.path << ": " << r->error();
  }
  EXPECT_FALSE(Fetch("file:///etc/passwd")->ok());
  EXPECT_FALSE(Fetch("http://example.com/icon.png")->ok()) << "plain http only to this machine";
}

TEST(WebAddresses, HostileAddressesAndPackageIdsAreRefused) {
  for (const char* ok : {"https://play.google.com/store/apps/details?id=com.a.b", "https://example.com",
                         "https://[::1]:8443/x"})
    EXPECT_TRUE(IsOpenableAddress(ok)) << ok;
  // Besides other schemes, these hold what could change meaning on the way to a browser: quotes
  // and shell characters, a line break, a user name before the host, and a leading "--" that a
  // program could read as an option.
  for (const char* bad : {"http://example.com", "file:///etc/passwd", "javascript:alert(1)", "https://",
                          "https://a b.com", "https://x.com/\"; rm -rf ~", "https://x.com/$(reboot)`",
                          "https://user@evil.com", "--help", "https://x.com\n", "ftp://x.com", "HTTPS//x.com",
                          "https://ex\xc3\xa4mple.com"})
    EXPECT_FALSE(IsOpenableAddress(bad)) << bad;
  // Fetching allows plain http to the loopback address, which the tests' own server needs; another
  // address on a private network does not count as this machine.
  EXPECT_TRUE(IsFetchableAddress("http://127.0.0.1:8080/x"));
  EXPECT_FALSE(IsFetchableAddress("http://10.0.0.1/x"));

  for (const char* id : {"com.zezuzezozezize.roruvirureveve", "com.example.game_2", "org.a"})
    EXPECT_TRUE(IsPackageId(id)) << id;
  // An id needs at least two parts, none empty and none starting with a digit. Characters such as
  // & ? # and / are refused because the id goes into the store address, where they would add to or
  // alter the query.
  for (const char* id : {"", "com", "com.", ".com.a", "com..a", "1com.a", "com.1a", "com.a&id=evil", "com.a b",
                         "com.a/../b", "com.a?x", "com.a#b", "https://evil.com"})
    EXPECT_FALSE(IsPackageId(id)) << id;
  EXPECT_EQ(StorePageOf("com.a.b").value(), "https://play.google.com/store/apps/details?id=com.a.b");
  // A bad id gives no address at all, not a cleaned-up one.
  EXPECT_FALSE(StorePageOf("com.a&x=1"));
}

TEST(WebAddresses, TheServicesOpenOnlyWhatPassesAndLogNoQuery) {
  Engine engine(HeadlessConfig());
  TempDir cache;
  auto desk = std::make_unique<RecordingDesktopSystem>();
  // Kept before the move, because Services takes over the desktop and the test still has to read
  // what was opened.
  RecordingDesktopSystem* d = desk.get();
  Services::Get().Use("", nullptr, std::move(desk), cache.path());
  LogCapture log;
  EXPECT_FALSE(Services::Get().OpenWebAddress("http://example.com/?token=secret"));
  EXPECT_FALSE(Services::Get().OpenStorePage("com.a;b"));
  EXPECT_TRUE(Services::Get().OpenWebAddress("https://example.com/a"));
  EXPECT_TRUE(Services::Get().OpenStorePage("com.a.b"));
  // The whole list is compared, so a refused address that reached the desktop would show up as an
  // extra entry.
  EXPECT_EQ(d->opened, (std::vector<std::string>{"https://example.com/a",
                                                 "https://play.google.com/store/apps/details?id=com.a.b"}));
  // The refused address carried a token in its query. A warning may name the refusal but must
  // leave the query out, or tokens would end up in log files.
  for (const auto& l : log.lines()) EXPECT_EQ(l.find("secret"), std::string::npos) << l;
}

}  // namespace
}  // namespace wb::test
