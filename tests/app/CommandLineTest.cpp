/*
 * Feeds argument lists to CommandLine::Parse and checks the values, error lines and input script
 * that come back, then runs the built program to see refusals as exit codes. Parsing collects
 * errors instead of stopping, so the tests read the errors list before trusting the values. Scene
 * names take a second step: Parse accepts any name, and CheckScene, called later with the known
 * scenes, adds the error. RunProgram covers the path from a refused line to the process's exit
 * status and printed text.
 */
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/CommandLine.h"
#include "tests/support/TestWorld.h"

namespace wb {
namespace {

// Takes the list by value because Parse needs writable character pointers, which point into these
// strings. They are gathered after the program's name is inserted, as inserting moves the strings.
// The array has no closing null pointer, so the count alone bounds it, and the result must own its
// text since the strings die on return.
CommandLine ParseArgs(std::vector<std::string> args) {
  args.insert(args.begin(), "wallbow");
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  return CommandLine::Parse(static_cast<int>(argv.size()), argv.data());
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string all;
  for (const auto& l : lines) all += l + "\n";
  return all;
}

struct BadLine {
  std::vector<std::string> args;
  // Matched as a substring, so a case may give the whole wording or just the part that matters.
  const char* message;  // a part of the one error line it must give
};

// Each of these was once taken silently (wrapped, cut or read as something else).
const BadLine kBadLines[] = {
    {{"--frames", "4294967296"}, "--frames takes a whole number from 0 to 1000000000"},
    {{"--frames", "-1"}, "--frames takes"},
    {{"--frames", "12abc"}, "not '12abc'"},
    {{"--frames", " 5"}, "--frames takes"},
    {{"--frames", "+5"}, "--frames takes"},
    {{"--frames", "99999999999999999999999"}, "--frames takes"},
    {{"--seed", "4294967296"}, "--seed takes a whole number from 0 to 4294967295"},
    {{"--seed", "-3"}, "--seed takes"},
    {{"--threads", "0"}, "--threads takes a whole number from 1 to 64"},
    {{"--threads", "65"}, "--threads takes"},
    {{"--size", "4294967360x720"}, "--size takes WIDTHxHEIGHT, each from 64 to 16384"},
    {{"--size", "1280x720x2"}, "--size takes"},
    {{"--size", "63x720"}, "--size takes"},
    {{"--size", "1280x16385"}, "--size takes"},
    {{"--size", "x720"}, "--size takes"},
    {{"--log", "loud"}, "--log takes debug, info, warn, error or off, not 'loud'"},
    {{"--lang", "fr"}, "--lang takes en or es"},
    {{"--msaa", "3"}, "--msaa takes 0, 2, 4 or 8"},
    {{"--max-fps", "1001"}, "--max-fps takes a whole number from 0 to 1000"},
    {{"--draw-from", "-1"}, "--draw-from takes a whole number from 0 to 1000000000"},
    {{"--safe-area", "10,0,0"}, "--safe-area takes LEFT,RIGHT,TOP,BOTTOM, each from 0 to 16384"},
    {{"--safe-area", "10,0,0,0,0"}, "--safe-area takes"},
    {{"--safe-area", "-1,0,0,0"}, "--safe-area takes"},
    {{"--safe-area", "0,16385,0,0"}, "--safe-area takes"},
    {{"--safe-area", "0,,0,0"}, "--safe-area takes"},
    {{"--ads-fill", "1.5"}, "--ads-fill takes a number from 0 to 1, not '1.5'"},
    {{"--ads-fill", "nan"}, "--ads-fill takes"},
    {{"--ads-fill", "0.5x"}, "--ads-fill takes"},
    {{"--ads-latency", "-0.1"}, "--ads-latency takes a number from 0 to 60"},
    {{"--ads-latency", "1e30"}, "--ads-latency takes"},
    {{"--ads-latency", "inf"}, "--ads-latency takes"},
    {{"--frobnicate"}, "unknown argument '--frobnicate'"},
    {{"--scene"}, "--scene needs a value"},
    {{"--scene", ""}, "--scene needs a value"},
    {{"--report", "--headless"}, "--report needs a value"},
    {{"--startup-report", "--headless"}, "--startup-report needs a value"},
    {{"--input-script", "/dev/zero"}, "--input-script /dev/zero: larger than 16 MiB"},
    {{"--input-script", "/no/such/script.txt"}, "cannot be read"},
    {{"--input-script", "/"}, "is a folder"},
};

TEST(CommandLine, RefusesEveryOutOfRangeOrUnknownValueWithOneLine) {
  for (const BadLine& bad : kBadLines) {
    CommandLine c = ParseArgs(bad.args);
    // Searching the joined text rather than the first error also works when there are no errors:
    // the text is then empty and the check fails without reading from an empty list.
    std::string all = Joined(c.errors);
    EXPECT_EQ(c.errors.size(), 1u) << bad.args.front() << ": " << all;
    EXPECT_NE(all.find(bad.message), std::string::npos) << bad.args.front() << " gave: " << all;
  }
}

TEST(CommandLine, TakesEveryValueAtTheEndsOfItsRange) {
  CommandLine c = ParseArgs({"--frames", "1000000000", "--seed", "4294967295", "--size", "64x16384", "--log", "off",
                             "--max-fps", "0", "--msaa", "8", "--lang", "es", "--scene", "Level_3", "--headless",
                             "--threads", "64", "--draw-from", "1000000000", "--safe-area", "0,16384,12,0"});
  EXPECT_TRUE(c.errors.empty()) << Joined(c.errors);
  EXPECT_EQ(c.drawFrom, 1'000'000'000);
  // The safe area is optional, so it must be known to be set before it is read.
  ASSERT_TRUE(c.safeArea);
  // The extra parentheses keep the commas inside the braces from splitting the macro's arguments.
  EXPECT_EQ(*c.safeArea, (ui::EdgeInsets{0, 16384, 12, 0}));
  EXPECT_EQ(c.frames, 1'000'000'000);
  EXPECT_EQ(c.seed, 4294967295u);
  EXPECT_EQ(c.width, 64);
  EXPECT_EQ(c.height, 16384);
  EXPECT_EQ(c.logLevel, "off");
  EXPECT_EQ(c.msaa, 8);
  EXPECT_EQ(c.threads, 64);
  EXPECT_EQ(c.scene, "Level_3");
  EXPECT_TRUE(c.headless);
}

TEST(CommandLine, TakesTheVideoFillAndLatencyAtTheEndsOfTheirRanges) {
  CommandLine defaults = ParseArgs({});
  EXPECT_EQ(defaults.adsFill, 1);
  EXPECT_EQ(defaults.adsLatency, 0.5);
  // The first two pairs cover both ends of both ranges; the third checks values in between, one of
  // them written with an exponent.
  for (auto [fill, latency] : {std::pair{"0", "60"}, std::pair{"1", "0"}, std::pair{"0.25", "1e-3"}}) {
    CommandLine c = ParseArgs({"--ads-fill", fill, "--ads-latency", latency});
    EXPECT_TRUE(c.errors.empty()) << Joined(c.errors);
    EXPECT_EQ(c.adsFill, std::stod(fill));
    // Exact equality holds only if the full double is kept: 1e-3 has no exact binary form, so a
    // value narrowed to float would differ.
    EXPECT_EQ(c.adsLatency, std::stod(latency));
  }
}

TEST(CommandLine, AnUnknownSceneIsAnErrorThatNamesTheScenes) {
  CommandLine c = ParseArgs({"--scene", "Nope"});
  // An unknown scene passes Parse, so the single error counted below must come from CheckScene.
  ASSERT_TRUE(c.errors.empty());
  c.CheckScene({"MainMenu", "Splash"});
  ASSERT_EQ(c.errors.size(), 1u);
  EXPECT_EQ(c.errors.front(), "--scene: there is no scene 'Nope' (scenes: MainMenu, Splash)");

  CommandLine known = ParseArgs({"--scene", "Splash"});
  known.CheckScene({"MainMenu", "Splash"});
  EXPECT_TRUE(known.errors.empty());
}

TEST(CommandLine, ReadsTheInputScriptWhileParsing) {
  test::TempDir dir;
  std::filesystem::path file = dir.path() / "s.txt";
  std::ofstream(file) << "0 key down Escape\n"
                         "1 nonsense\n"
                         "2 key up Escape\n";
  CommandLine c = ParseArgs({"--input-script", file.string()});
  EXPECT_TRUE(c.errors.empty()) << "a bad line is reported and skipped, not a refusal: " << Joined(c.errors);
  EXPECT_EQ(c.script.events().size(), 2u);
  ASSERT_EQ(c.script.errors().size(), 1u);
  EXPECT_EQ(c.script.errors().front().line, 2);
}

// The real program: a refused command line exits 2 with its message and the
// usage on stderr, and starts nothing.
int RunProgram(const std::string& args, std::string& output) {
  // The shell splits args at spaces, so a value containing spaces would need its own quotes.
  // Standard error is merged in because popen reads only standard output.
  std::string command = std::string(WALLBOW_TEST_BINARY_DIR) + "/wallbow " + args + " 2>&1";
  FILE* p = popen(command.c_str(), "r");
  if (!p) return -1;
  // A line longer than 4095 characters arrives in several pieces, and appending them loses
  // nothing. The output is read to its end before pclose, so the program is not cut off while
  // still writing.
  std::array<char, 4096> buf{};
  while (std::fgets(buf.data(), buf.size(), p)) output += buf.data();
  int status = pclose(p);
  // The wait status is not the exit code itself and has to be unpacked. -1 cannot be a real exit
  // code, which run from 0 to 255, so it marks a failed start or an abnormal end.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(CommandLine, TheProgramExitsWithStatusTwoOnABadCommandLine) {
  // If the program were absent, the shell would answer with its own status, 127, and all the cases
  // would fail with a misleading number.
  ASSERT_TRUE(std::filesystem::exists(std::string(WALLBOW_TEST_BINARY_DIR) + "/wallbow")) << "build the program first";
  test::TempDir dir;
  // Starts with a space because it is appended straight after each case's arguments. The temporary
  // folder gives the runs a data directory of their own.
  const std::string data = " --headless --data-dir " + dir.path().string();
  struct Case {
    std::string args;
    const char* message;
  };
  const Case cases[] = {
      {"--frames 4294967296", "--frames takes"},
      {"--log loud", "--log takes"},
      {"--input-script /dev/zero", "larger than 16 MiB"},
      {"--scene Nope --frames 1", "there is no scene 'Nope'"},
  };
  for (const Case& c : cases) {
    std::string out;
    EXPECT_EQ(RunProgram(c.args + data, out), 2) << c.args << ": " << out;
    EXPECT_NE(out.find(c.message), std::string::npos) << c.args << ": " << out;
    EXPECT_NE(out.find("usage: wallbow"), std::string::npos) << c.args;
  }
  std::string out;
  // The counterpart to the refusals: a valid line must exit with 0, which shows that 2 is not
  // simply what the program returns in this setting. The frame limit makes the run end by itself.
  EXPECT_EQ(RunProgram("--frames 2 --scene Splash" + data, out), 0) << out;
}

}  // namespace
}  // namespace wb
