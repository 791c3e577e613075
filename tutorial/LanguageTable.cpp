/*
 * Looks up a text by its English form and gives it in the wanted language. Say picks the language,
 * Load fills the columns through LenguageManager::ReadTable, and Find needs an exact match. An
 * unreadable file or a text with no line yields the text as given, so a caller still has something
 * to show.
 */
#include "tutorial/LanguageTable.h"

#include "platform/Json.h"
#include "platform/Log.h"
#include "profile/GameData.h"
#include "profile/Game_Manager.h"
#include "tutorial/LenguageManager.h"

namespace wb {

std::string LanguageTable::ReadText(std::string_view file) {
  std::string text;
  const std::filesystem::path path = GameData::AssetsDir() / "lang" / file;
  std::string error;
  if (!JsonText::ReadText(path, text, &error, LanguageTable::kMaxFileBytes)) {
    Log::Once("lang:" + path.string(), "language table " + path.string() + " " + error + "; its texts stay in English");
    text.clear();
  }
  return text;
}

LanguageTable LanguageTable::Load(std::string_view file) {
  LanguageTable t;
  t.file = file;
  std::vector<std::string> lines;
  LenguageManager::ReadTable(ReadText(file), lines, t.english, t.spanish);
  return t;
}

std::pair<std::string, std::string> LanguageTable::Find(std::string_view text) const {
  // Stops at the shorter column so that both indexes stay valid; with duplicate English lines the
  // first wins.
  for (std::size_t k = 0; k < english.size() && k < spanish.size(); ++k)
    if (english[k] == text) return {english[k], spanish[k]};
  Log::Once("lang:" + file + ":" + std::string(text),
            "language table '" + file + "' has no line for '" + std::string(text) + "'; it shows in English");
  return {std::string(text), std::string(text)};
}

std::string LanguageTable::In(bool inEnglish, std::string_view text) const {
  auto [en, es] = Find(text);
  return inEnglish ? en : es;
}

std::string Say(std::string_view file, std::string_view text) {
  const bool english = Game_Manager::instance ? Game_Manager::instance->EN : Game_Manager::StartsInEnglish();
  // Nothing is cached: the file is read and split again on each call.
  return LanguageTable::Load(file).In(english, text);
}

}  // namespace wb
