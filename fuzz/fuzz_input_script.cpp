// The input-script parser (--input-script): any text parses without a crash,
// and what it keeps honours the format's promises.
#include <cmath>
#include <string_view>

#include "fuzz/FuzzFiles.h"
#include "platform/input/InputScript.h"

using namespace wb;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  InputScript s = InputScript::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
  FUZZ_CHECK(s.errors().size() <= InputScript::kMaxErrors + 1);
  int last = 0;
  for (const InputScriptEvent& e : s.events()) {
    FUZZ_CHECK(e.frame >= last);  // in frame order
    last = e.frame;
    FUZZ_CHECK(std::isfinite(e.value));
    FUZZ_CHECK(std::isnan(e.x) || std::isfinite(e.x));  // NaN only as "where the finger was"
    FUZZ_CHECK(e.name.size() <= InputScript::kMaxLineBytes);
  }
  return 0;
}
