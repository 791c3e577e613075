/*
 * Checks the English and Spanish text tables from parsing up to what the screens show. The plain
 * tests feed small strings to the parser and the lookup. The menu tests open the real menu and
 * compare each manager's columns with its texts, before and after a language switch. The last test
 * builds a level in Spanish and traces its texts back to the table files. The columns are parallel
 * lists, so one index must mean the same line in both.
 */
#include <set>

#include "characters/MaidCanvasManager.h"
#include "menus/DisclaimerTranslat.h"
#include "platform/ui/Text.h"
#include "tests/menus/MenuFixture.h"
#include "tutorial/LanguageTable.h"
#include "tutorial/LenguageManager.h"

namespace wb::test {
namespace {

TEST(LanguageTable, TwoColumnsPerLineWithoutACommaSkipped) {
  std::vector<std::string> lines, en, es;
  // Five cases in one input: a carriage return is dropped, the empty line and the one without a
  // comma add no row, a third column is ignored, and the last line counts without a newline. Three
  // rows remain in both columns.
  LenguageManager::ReadTable("Play,Jugar\r\n\nno comma here\nBack,Volver,extra\nLast,Último", lines, en, es);
  EXPECT_EQ(en, (std::vector<std::string>{"Play", "Back", "Last"}));
  EXPECT_EQ(es, (std::vector<std::string>{"Jugar", "Volver", "Último"}));
}

TEST(LanguageTable, OnlyTextsWithLettersTakePart) {
  EXPECT_TRUE(LenguageManager::Translatable("OK"));
  EXPECT_TRUE(LenguageManager::Translatable("¿Sí?"));
  EXPECT_FALSE(LenguageManager::Translatable("12"));
  EXPECT_FALSE(LenguageManager::Translatable("< >"));
  EXPECT_FALSE(LenguageManager::Translatable(""));
}

// The result of Find is used unchecked, so the menu must be open before this is called.
std::vector<LenguageManager*> Managers() {
  std::vector<LenguageManager*> all;
  return GameObject::Find("LanguageTables")->GetComponents<LenguageManager>();
}

TEST_F(MenuTest, EveryScreenTableLinesUpWithItsTexts) {
  OpenMenu();
  std::vector<LenguageManager*> managers = Managers();
  // Without a minimum count, the loop below would pass with no managers at all.
  ASSERT_GE(managers.size(), 14u);
  for (LenguageManager* m : managers) {
    SCOPED_TRACE(m->miTxt);
    // A table may hold more lines than there are texts, but not fewer, since texts are matched to
    // lines by index.
    ASSERT_GE(m->english.size(), m->listaDeTextos.size());
    ASSERT_EQ(m->english.size(), m->spanish.size());
    for (std::size_t k = 0; k < m->newTexts.size(); ++k) EXPECT_EQ(m->english[k], m->newTexts[k]) << k;
  }
}

TEST_F(MenuTest, ALanguageSwitchChangesEveryTableTextInTheNextFrame) {
  OpenMenu();
  ASSERT_TRUE(Press("SettingsButton"));
  ASSERT_TRUE(driver.Click("Spanish"));
  // The new language reaches the texts during a frame, so one must run before they are read.
  Step();
  for (LenguageManager* m : Managers()) {
    SCOPED_TRACE(m->miTxt);
    for (std::size_t k = 0; k < m->listaDeTextos.size(); ++k) EXPECT_EQ(m->listaDeTextos[k]->text, m->spanish[k]);
  }
  EXPECT_EQ(driver.TextOf("SettingsClose"), "VOLVER");
  ASSERT_TRUE(Press("SettingsClose"));
  ASSERT_TRUE(Press("Play"));
  ASSERT_TRUE(Press("Levels"));
  EXPECT_EQ(driver.TextOf("Level_7"), "7") << "numbers stay as they are";
  // One escape each for Levels and Play, so that the settings button can be pressed again.
  PressEscape();
  PressEscape();
  ASSERT_TRUE(Press("SettingsButton"));
  ASSERT_TRUE(Press("English"));
  Step();
  EXPECT_EQ(driver.TextOf("SettingsClose"), "BACK");
}

TEST(LanguageTable, ALineIsFoundByItsEnglishAndAMissingOneStaysEnglish) {
  LanguageTable t;
  t.file = "test";
  std::vector<std::string> lines;
  LenguageManager::ReadTable("Gold,Oro\nBest,Récord", lines, t.english, t.spanish);
  EXPECT_EQ(t.In(false, "Best"), "Récord");
  EXPECT_EQ(t.In(true, "Best"), "Best");
  // "Silver" is in no row, so the key itself comes back even when Spanish is asked for.
  EXPECT_EQ(t.In(false, "Silver"), "Silver");
}

// The level's screens (HUD, windows, win lines, touch controls) take every
// text from the level's language tables, and show their Spanish column when
// the player has chosen Spanish.
TEST(LevelLanguage, EveryLevelTextComesFromATableAndShowsInSpanish) {
  Engine engine(HeadlessConfig());
  RegisterGameScenes(engine.scenes());
  // The first load is there to bring up Game_Manager; the second builds the level again after the
  // language is set.
  engine.scenes().LoadSceneImmediately("Level_2");
  engine.StepFrames(1);
  ASSERT_TRUE(Game_Manager::instance);
  Game_Manager::instance->EN = false;  // the player's choice in the settings
  engine.scenes().LoadSceneImmediately("Level_2");
  engine.StepFrames(2);

  // Pairs are kept whole, so an English text joined to another row's Spanish does not count as a
  // match.
  std::set<std::pair<std::string, std::string>> lines;
  for (const char* file : {"level.txt", "touch.txt", "powerups.txt"}) {
    LanguageTable t = LanguageTable::Load(file);
    ASSERT_FALSE(t.english.empty()) << file;
    for (std::size_t k = 0; k < t.english.size(); ++k) lines.insert({t.english[k], t.spanish[k]});
  }
  // Passing true takes in inactive objects too, which covers the closed windows.
  std::vector<DisclaimerTranslat*> texts = FindObjectsOfType<DisclaimerTranslat>(true);
  ASSERT_GE(texts.size(), 25u);
  for (DisclaimerTranslat* t : texts) {
    SCOPED_TRACE(t->gameObject()->name() + ": " + t->english);
    EXPECT_TRUE(lines.count({t->english, t->spanish})) << "a line of the level's tables";
    ASSERT_TRUE(t->text);
    // A closed window's texts follow once it opens (they step only then).
    if (t->gameObject()->activeInHierarchy()) {
      EXPECT_EQ(t->text->text, t->spanish);
    }
  }
  auto spanishOf = [&texts](const char* name) {
    for (DisclaimerTranslat* t : texts)
      if (t->gameObject()->name() == name) return t->spanish;
    // A missing name gives a visible placeholder, so the comparison fails with a readable message.
    return std::string("(none)");
  };
  EXPECT_EQ(spanishOf("PauseContinue"), "CONTINUAR") << "the pause buttons made when the level starts";
  EXPECT_EQ(spanishOf("ShopClose"), "JUGAR");
  EXPECT_EQ(GameObject::Find("ShopClose")->GetComponentInChildren<ui::Text>()->text, "JUGAR");
  EXPECT_EQ(GameObject::Find("LevelName")->GetComponent<ui::Text>()->text, "Nivel 2");
  ASSERT_TRUE(MaidCanvasManager::instance);
  ASSERT_FALSE(MaidCanvasManager::instance->nombre.empty());
  EXPECT_EQ(MaidCanvasManager::instance->nombre.front(), "Doncella 1");
}

}  // namespace
}  // namespace wb::test
