/*
 * Translates a screen by position, not by content: the k-th collected text gets the k-th table row
 * that has a comma. Start collects the texts, loads and splits the table and writes the first
 * translation; Update writes again when the profile's language differs from `en`. Adding, removing
 * or reordering a text or a row therefore shifts the translations after it.
 */
#include "tutorial/LenguageManager.h"

#include <cctype>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ui/Text.h"
#include "profile/Game_Manager.h"
#include "tutorial/LanguageTable.h"

namespace wb {

bool LenguageManager::Translatable(const std::string& text) {
  // ASCII letters decide; the accented letters of our tables always sit next to one.
  for (unsigned char c : text)
    if (std::isalpha(c)) return true;
  return false;
}

// Appends to the three vectors without clearing them. A second comma ends the Spanish column:
// "Play,Jugar,x" gives "Play" and "Jugar".
void LenguageManager::ReadTable(const std::string& table, std::vector<std::string>& lines,
                                std::vector<std::string>& eng, std::vector<std::string>& spa) {
  std::size_t start = 0;
  // The `<=` lets a final newline, or an empty table, yield one last empty line; it goes into
  // `lines` but adds no row.
  while (start <= table.size()) {
    std::size_t end = table.find('\n', start);
    if (end == std::string::npos) end = table.size();
    std::string line = table.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    std::size_t c1 = line.find(',');
    if (c1 != std::string::npos) {
      std::size_t c2 = line.find(',', c1 + 1);
      eng.push_back(line.substr(0, c1));
      spa.push_back(line.substr(c1 + 1, c2 == std::string::npos ? std::string::npos : c2 - c1 - 1));
    }
    start = end + 1;
  }
}

std::string LenguageManager::LoadTable() const {
  if (miTxt.find(',') != std::string::npos) return miTxt;  // the table given inline
  return LanguageTable::ReadText(miTxt);
}

void LenguageManager::Collect() {
  GameObject* root = screen ? screen.get() : gameObject();
  for (ui::Text* t : root->GetComponentsInChildren<ui::Text>(true)) {
    const std::string& n = t->name();
    // A skipped text uses up no table row, so the table must leave it out too.
    if (n == "Disclaimer" || n == "notraducir" || !Translatable(t->text)) continue;
    listaDeTextos.emplace_back(t);
    newTexts.push_back(t->text);
  }
  textTotranslate = static_cast<int>(listaDeTextos.size());
}

void LenguageManager::Start() {
  if (Game_Manager::instance) en = Game_Manager::instance->EN;
  Collect();
  txt = LoadTable();
  ReadTable(txt, texts, english, spanish);
  if (english.size() < listaDeTextos.size())
    Log::Warn("language table '{}' has {} rows for {} texts; the rest stay as found", miTxt, english.size(),
              listaDeTextos.size());
  ChangeLangueage();
}

void LenguageManager::Update() {
  if (Game_Manager::instance && en != Game_Manager::instance->EN) ChangeLangueage();
}

void LenguageManager::ChangeLangueage() {
  // Copying the flag here is what keeps Update from calling again on the next frame.
  if (Game_Manager::instance) en = Game_Manager::instance->EN;
  const std::vector<std::string>& column = en ? english : spanish;
  for (std::size_t k = 0; k < listaDeTextos.size() && k < column.size(); ++k)
    if (listaDeTextos[k]) listaDeTextos[k]->text = column[k];
}

}  // namespace wb
