#include "platform/ui/Text.h"
#include "tests/menus/MenuFixture.h"
#include "tutorial/LenguageManager.h"

namespace wb::test {
namespace {

TEST(LanguageTable, TwoColumnsPerLineWithoutACommaSkipped) {
  std::vector<std::string> lines, en, es;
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

std::vector<LenguageManager*> Managers() {
  std::vector<LenguageManager*> all;
  return GameObject::Find("LanguageTables")->GetComponents<LenguageManager>();
}

TEST_F(MenuTest, EveryScreenTableLinesUpWithItsTexts) {
  OpenMenu();
  std::vector<LenguageManager*> managers = Managers();
  ASSERT_GE(managers.size(), 14u);
  for (LenguageManager* m : managers) {
    SCOPED_TRACE(m->miTxt);
    ASSERT_GE(m->english.size(), m->listaDeTextos.size());
    ASSERT_EQ(m->english.size(), m->spanish.size());
    for (std::size_t k = 0; k < m->newTexts.size(); ++k) EXPECT_EQ(m->english[k], m->newTexts[k]) << k;
  }
}

TEST_F(MenuTest, ALanguageSwitchChangesEveryTableTextInTheNextFrame) {
  OpenMenu();
  ASSERT_TRUE(Press("SettingsButton"));
  ASSERT_TRUE(driver.Click("Spanish"));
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
  PressEscape();
  PressEscape();
  ASSERT_TRUE(Press("SettingsButton"));
  ASSERT_TRUE(Press("English"));
  Step();
  EXPECT_EQ(driver.TextOf("SettingsClose"), "BACK");
}

}  // namespace
}  // namespace wb::test
