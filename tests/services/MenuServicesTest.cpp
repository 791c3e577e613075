// The main menu's online windows, driven as a player would: the more-games
// panel by controller and by touch, the rating prompt, the update prompt and
// the share button. The services answer from a headless client (the remote
// values, three icons), so the whole path runs in frame steps.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/SettingsStore.h"
#include "platform/render/PngFile.h"
#include "platform/services/Services.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Scrollbar.h"
#include "services/MoreGames.h"
#include "services/MoreGamesBuilder.h"
#include "services/RemoteConfigMain.h"
#include "services/Valoracion.h"
#include "services/ServiceObjects.h"
#include "tests/menus/MenuFixture.h"

namespace wb::test {
namespace {

// One entry for each way an address is handled: a web address, a bare package identifier and a
// javascript: address. The raw string needs its own js delimiter, because the text itself contains
// a parenthesis followed by a quote, which would end a plain one.
constexpr const char* kThreeGames = R"js({"crossItems": [
  {"game": "Castle Cook", "urlIcon": "https://icons.test/cook.png", "urlPlayStore": "https://store.test/cook"},
  {"game": "Moat Racer", "urlIcon": "https://icons.test/moat.png", "urlPlayStore": "com.example.moat"},
  {"game": "Tower Tumble", "urlIcon": "https://icons.test/tumble.png", "urlPlayStore": "javascript:alert(1)"}]})js";

// Launch must run before a test touches desk or client. Both are plain pointers into objects
// handed over to Services, so the fixture reads through them and never deletes them.
class MenuServicesTest : public MenuTest {
 protected:
  // A later launch (the disclaimer long accepted) with services answering `remote`
  // as the remote values, or down when it is empty.
  void Launch(const std::string& remote, bool rated = true) {
    // The stored settings are written before the scene loads, so the menu already finds them when
    // it starts.
    Prefs::SetInt("firstTimeInGame", 0);
    if (rated) Prefs::SetInt("YaValorado", 1);
    Image icon(8, 8);
    // The icon goes through a real file to get encoded PNG bytes, then is read back in binary mode
    // so that no byte is translated.
    PngFile::Save(icon, cache.path() / "icon.png");
    std::ifstream in(cache.path() / "icon.png", std::ios::binary);
    std::string png((std::istreambuf_iterator<char>(in)), {});
    auto http = std::make_unique<HeadlessHttpClient>();
    // The captures are copies because the handler outlives this call. An empty remote fails each
    // request, icons and analytics included. Otherwise an address containing "remote-config" gets
    // the values, and all others get the icon with status 200.
    http->handler = [remote, png](const HttpRequest& q) {
      HttpResponse r;
      if (remote.empty()) return HttpResponse::Failed("Couldn't connect to server");
      r.status = 200;
      r.body = q.url.find("remote-config") != std::string::npos ? remote : png;
      return r;
    };
    // The raw pointer is taken before the move below, which leaves the unique_ptr empty. The same
    // holds for desk.
    client = http.get();
    auto d = std::make_unique<RecordingDesktopSystem>();
    desk = d.get();
    // The fake client and desktop are installed before the service objects and the menu exist, so
    // their first requests already reach the handler.
    Services::Get().Use("https://services.test", std::move(http), std::move(d), cache.path());
    EnsureServiceObjects();
    engine.scenes().LoadSceneImmediately("MainMenu");
    Step(10);  // the remote values arrive and the profile takes them
  }
  // Starts the menu again with the same handler and stored settings. A second start therefore sees
  // the same remote version and whatever the first one recorded, such as YaValorado.
  void Relaunch() {
    Destroy(GameObject::Find("GameManager"));
    Step();
    engine.scenes().LoadSceneImmediately("MainMenu");
    Step(10);
  }
  std::vector<MoreGames*> Cells() { return FindObjectsOfType<MoreGames>(); }

  // How many analytics records named `event` went out.
  int Sent(const std::string& event) {
    // Two frames pass before counting, so a record made by the last press has time to go out.
    Step(2);
    int n = 0;
    for (const HttpRequest& q : client->requests)
      for (std::size_t at = q.body.find("\"" + event + "\""); at != std::string::npos; at = q.body.find("\"" + event + "\"", at + 1))
        n += q.url.ends_with("/v1/logs");
    // Two reports give four matches, and 4 / 2 is 2.
    return n / 2;  // the body and the event.name attribute
  }

  TempDir cache;
  RecordingDesktopSystem* desk = nullptr;
  HeadlessHttpClient* client = nullptr;
};

// The list is embedded as a string, not as nested JSON: dump escapes its quotes, so the value of
// cross_promotion is a JSON text inside the remote JSON.
std::string Promo(const char* list) { return Json{{"cross_promotion", list}}.dump(); }

TEST_F(MenuServicesTest, AListOfThreeBuildsThreeCellsUnderTheExitWithTheFirstFocused) {
  Launch(Promo(kThreeGames));
  ASSERT_TRUE(Press("MoreGamesButton"));
  ASSERT_TRUE(IsOpen("MoreGames"));
  std::vector<MoreGames*> cells = Cells();
  ASSERT_EQ(cells.size(), 3u);
  MoreGamesBuilder& b = *MoreGamesBuilder::instance;
  EXPECT_FLOAT_EQ(b.c, b.cellHeight + b.spacing + b.paddingTop + 5);
  // The height is cellHeight + spacing + paddingTop + 5 taken three times, once for each cell, and
  // the panel's own rectangle must have grown to the same figure.
  EXPECT_FLOAT_EQ(b.height, 3 * b.c);
  Vector2 size = b.GetComponent<ui::RectTransform>()->sizeDelta;
  EXPECT_FLOAT_EQ(size.x, 601.6f);
  EXPECT_FLOAT_EQ(size.y, 3 * b.c);
  EXPECT_EQ(cells[0]->game_name, "Castle Cook");
  EXPECT_EQ(driver.Focused(), "MoreGamesCell") << "the first cell takes the focus";
  auto* first = cells[0]->GetComponent<ui::Button>();
  // A name does not tell which cell is selected, so the object itself is compared with the first
  // cell's.
  EXPECT_EQ(ui::EventSystem::current().currentSelectedGameObject(), first->gameObject());
  // The link between the close button and the first cell is checked in both directions, since
  // either one alone would leave the controller stuck on one side. The last cell has no lower
  // neighbour, so the column does not wrap.
  EXPECT_EQ(first->navigation.selectOnUp.get(), GameObject::Find("MoreGamesClose")->GetComponent<ui::Button>());
  EXPECT_EQ(GameObject::Find("MoreGamesClose")->GetComponent<ui::Button>()->navigation.selectOnDown.get(), first);
  EXPECT_EQ(cells[2]->GetComponent<ui::Button>()->navigation.selectOnDown.get(), nullptr);
  for (MoreGames* c : cells) EXPECT_TRUE(c->iconLoaded()) << c->game_name;

  // The controller walks down the column and the list follows it.
  auto* bar = GameObject::Find("MoreGamesScroll")->GetComponent<ui::Scrollbar>();
  driver.PressKey(KeyCode::DownArrow);
  driver.PressKey(KeyCode::DownArrow);
  // At 60 frames a second this is two seconds for the list to scroll. The bar reads 1 at the top
  // and nears 0 at the bottom.
  Step(120);
  EXPECT_EQ(ui::EventSystem::current().currentSelectedGameObject(), cells[2]->gameObject());
  EXPECT_LT(bar->value(), 0.1f) << "the last cell scrolled into view";
  driver.PressKey(KeyCode::Return);
  Step();
  // The focus is on the third cell, whose address is the javascript: one. The check stops the test
  // on failure, because the count and index below assume nothing has been opened yet.
  ASSERT_EQ(desk->opened.size(), 0u) << "a javascript: address is never opened";

  // Up to the second cell and press it: a package identifier opens through the store.
  driver.PressKey(KeyCode::UpArrow);
  EXPECT_EQ(ui::EventSystem::current().currentSelectedGameObject(), cells[1]->gameObject());
  driver.PressKey(KeyCode::Return);
  Step();
  ASSERT_EQ(desk->opened.size(), 1u);
  // "com.example.moat" is not a web address, so it is expected as the id of a store page.
  EXPECT_EQ(desk->opened[0], "https://play.google.com/store/apps/details?id=com.example.moat");
  // Two cells were pressed but one record is expected, so the refused address must not be reported
  // as an opening.
  EXPECT_EQ(Sent("open_game"), 1) << "the opening is reported";
}

TEST_F(MenuServicesTest, OneCellHasNoDownNeighbourAndTheListStaysAtItsTop) {
  Launch(Promo(R"({"crossItems": [{"game": "Solo", "urlIcon": "https://icons.test/solo.png",
                   "urlPlayStore": "https://store.test/solo"}]})"));
  ASSERT_TRUE(Press("MoreGamesButton", true));
  ASSERT_EQ(Cells().size(), 1u);
  EXPECT_EQ(Cells()[0]->GetComponent<ui::Button>()->navigation.selectOnDown.get(), nullptr);
  Step(60);
  // A single cell leaves nothing to scroll, so after a second the bar is still at 1, its top.
  EXPECT_FLOAT_EQ(GameObject::Find("MoreGamesScroll")->GetComponent<ui::Scrollbar>()->value(), 1);
  ASSERT_TRUE(driver.Tap("MoreGamesCell"));
  Step();
  EXPECT_EQ(desk->opened, (std::vector<std::string>{"https://store.test/solo"}));
}

TEST_F(MenuServicesTest, WithTheServerDownThePanelStaysEmptyAndNoUpdateIsOffered) {
  Launch("");
  EXPECT_FALSE(IsOpen("UpdateWindow")) << "the default version is the running one";
  ASSERT_TRUE(Press("MoreGamesButton"));
  EXPECT_TRUE(Cells().empty());
  EXPECT_TRUE(MoreGamesBuilder::instance->emptyNote->activeInHierarchy()) << "the panel says so";
  // 1500 is the built-in price of the first power-up, which stands when no remote value arrives.
  EXPECT_EQ(RemoteConfigMain::instance->powerUpCost[0], 1500);
}

TEST_F(MenuServicesTest, AHigherRemoteVersionOpensTheUpdateWindowWhoseButtonGoesToTheStore) {
  Launch(R"({"version": "9.9"})");
  ASSERT_TRUE(IsOpen("UpdateWindow"));
  EXPECT_EQ(Top(), "UpdateWindow");
  ASSERT_TRUE(Press("UpdateGo"));
  EXPECT_FALSE(IsOpen("UpdateWindow"));
  // The button both closes the window and opens the page, so one press must leave exactly one
  // address.
  EXPECT_EQ(desk->opened, (std::vector<std::string>{"https://play.google.com/store/apps/details?id=com.zezuzezozezize.roruvirureveve"}));
  Relaunch();
  ASSERT_TRUE(IsOpen("UpdateWindow")) << "offered again at the next start";
  ASSERT_TRUE(Press("UpdateWindowClose"));
  EXPECT_FALSE(IsOpen("UpdateWindow"));
  // The count is still the one from the first start: closing the window with its own control opens
  // nothing.
  EXPECT_EQ(desk->opened.size(), 1u);
}

TEST_F(MenuServicesTest, TheUpdateWindowOpensOverTheRatingPromptAndClosingItGivesThePromptTheFocus) {
  // Both windows want to open at this start. The update window must be on top, with the prompt
  // still open below it.
  Launch(R"({"version": "9.9"})", /*rated=*/false);
  ASSERT_TRUE(IsOpen("Rate"));
  ASSERT_EQ(Top(), "UpdateWindow");
  ASSERT_TRUE(Press("UpdateWindowClose"));
  EXPECT_EQ(Top(), "Rate");
  // The focus must move to a control of the prompt, here the star named "5". Left on the closed
  // window, it would give the controller nothing to press.
  EXPECT_EQ(driver.Focused(), "5");
  driver.PressKey(KeyCode::DownArrow);
  EXPECT_EQ(driver.Focused(), "RateClose");
}

TEST_F(MenuServicesTest, FourStarsOpenTheStorePageAfterAFifthOfASecondAndTheWindowNeverReturns) {
  Launch("{}", /*rated=*/false);
  ASSERT_TRUE(IsOpen("Rate"));
  ASSERT_TRUE(driver.Click("4"));
  // The frames add up from the click: 6 are 0.1 s, before the 0.2 s delay ends, 18 are 0.3 s, just
  // after it, and 78 are 1.3 s, when the thanks have been shown and the window is gone.
  Step(6);  // 0.1 s
  EXPECT_TRUE(desk->opened.empty());
  Step(12);  // 0.3 s
  EXPECT_EQ(desk->opened, (std::vector<std::string>{"https://play.google.com/store/apps/details?id=com.zezuzezozezize.roruvirureveve"}));
  EXPECT_TRUE(FindObjectOfType<Valoracion>()->textoDos->activeInHierarchy()) << "thanks";
  EXPECT_TRUE(IsOpen("Rate"));
  Step(60);  // 1.3 s
  EXPECT_FALSE(IsOpen("Rate"));
  // This stored value is what the next start reads, so it must be written by the rating itself.
  EXPECT_EQ(Prefs::GetInt("YaValorado"), 1);
  Relaunch();
  EXPECT_FALSE(IsOpen("Rate")) << "rated: never asked again";
}

TEST_F(MenuServicesTest, LaterClosesAfterAFifthOfASecondAndTheNextStartAsksAgain) {
  Launch("{}", /*rated=*/false);
  ASSERT_TRUE(IsOpen("Rate"));
  ASSERT_TRUE(driver.Click("RateClose"));
  // The same 0.2 s delay is bracketed here: still open at 6 frames, closed at 18. The 30 frames
  // after that show that nothing reopens it.
  Step(6);
  EXPECT_TRUE(IsOpen("Rate"));
  Step(12);
  EXPECT_FALSE(IsOpen("Rate"));
  Step(30);
  EXPECT_FALSE(IsOpen("Rate")) << "not again in this run";
  EXPECT_TRUE(desk->opened.empty());
  Relaunch();
  EXPECT_TRUE(IsOpen("Rate")) << "asked again at the next start";
}

TEST_F(MenuServicesTest, SharingWritesSharedImgPngAndTheMessageFollowsTheLanguage) {
  Launch("{}");
  // The language is switched on the live profile between two shares, so the message must be chosen
  // at the press and not once at the start.
  for (bool english : {true, false}) {
    profile()->EN = english;
    ASSERT_TRUE(Press("MoreGamesButton"));
    ASSERT_TRUE(Press("ShareButton"));
    ASSERT_TRUE(std::filesystem::exists(cache.path() / "shared img.png"));
    ASSERT_FALSE(desk->copied.empty());
    EXPECT_EQ(desk->copied.back(), std::string(english ? "Download " : "Descarga ") +
                                       "https://play.google.com/store/apps/details?id=com.zezuzezozezize.roruvirureveve");
    EXPECT_EQ(desk->folders.back(), cache.path());
    // The panel is closed and given 0.4 s, because the next pass presses the menu's own button
    // again.
    PressEscape();
    Step(24);
  }
  EXPECT_EQ(Sent("game_shared"), 2) << "each share is reported";
}

}  // namespace
}  // namespace wb::test
