#pragma once
// Translates the fixed texts of one screen: collects the texts below its
// object (inactive ones too, in hierarchy order) that hold a letter, reads
// the screen's two-column table (English,Spanish per line) and writes the
// profile's language into them, again whenever the language changes.
#include <string>
#include <vector>

#include "platform/Component.h"

namespace wb {

namespace ui {
class Text;
}

class LenguageManager : public Component {
 public:
  bool en = true;  // the language shown now
  std::vector<std::string> english, spanish;
  std::vector<Ref<ui::Text>> listaDeTextos;
  std::vector<std::string> newTexts;  // the texts as found
  int textTotranslate = 0;
  std::string txt;                   // the table's whole text
  std::vector<std::string> texts;    // its lines
  std::string miTxt;                 // the table resource: a file name under assets/lang/, or the text itself
  // The screen whose texts it translates; its own object when unset. Windows
  // that start switched off are translated from an object that runs.
  Ref<GameObject> screen;

  void ChangeLangueage();
  // Splits a table into its two columns; lines without a comma are skipped.
  static void ReadTable(const std::string& table, std::vector<std::string>& lines, std::vector<std::string>& english,
                        std::vector<std::string>& spanish);
  // Whether a text takes part: it holds a letter with case.
  static bool Translatable(const std::string& text);

  void Start() override;
  void Update() override;

 private:
  void Collect();
  std::string LoadTable() const;
};

}  // namespace wb
