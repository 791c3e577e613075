// The settings store's value reader. The first byte chooses:
//   even: the rest describes one stored row (column types, kind, numbers,
//         key and text), read by DecodeStoreRow as the file store reads it;
//   odd:  the rest is a whole settings.db, opened by the file store and read.
// A row is a value of the kind it claims or nothing; a file of any content
// opens (or is moved aside) and reads without a crash.
#include <filesystem>
#include <string>

#include <fuzzer/FuzzedDataProvider.h>

#include "fuzz/FuzzFiles.h"
#include "platform/SettingsStore.h"
#include "platform/StoreValues.h"

using namespace wb;

namespace {

void Row(FuzzedDataProvider& in) {
  auto type = [&] { return static_cast<StoreRow::Type>(in.ConsumeIntegralInRange<int>(0, 4)); };
  StoreRow row;
  row.keyType = type(), row.kindType = type(), row.ivalType = type(), row.fvalType = type(), row.svalType = type();
  row.kind = in.ConsumeIntegral<long long>();
  row.ival = in.ConsumeIntegral<long long>();
  row.fval = in.ConsumeFloatingPoint<double>();
  std::string key = in.ConsumeRandomLengthString(64);
  std::string text = in.ConsumeRemainingBytesAsString();
  row.key = key;
  row.sval = text;
  auto v = DecodeStoreRow(row);
  if (!v) return;
  FUZZ_CHECK(row.keyType == StoreRow::Type::Text);
  switch (v->kind) {
    case StoreValue::Kind::Int: FUZZ_CHECK(row.ivalType == StoreRow::Type::Integer && v->i == row.ival); break;
    case StoreValue::Kind::Float: FUZZ_CHECK(row.fvalType != StoreRow::Type::Text); break;
    case StoreValue::Kind::String: FUZZ_CHECK(row.svalType == StoreRow::Type::Text && v->s == text); break;
  }
  long long clamped = ClampToInt(v->i);
  FUZZ_CHECK(clamped >= INT_MIN && clamped <= INT_MAX);
  FUZZ_CHECK((v->i > INT_MAX) == (clamped == INT_MAX && v->i != INT_MAX));
}

void File(const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path dir = fuzz::Scratch() / "store";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  fuzz::AsFile(std::string("store/") + SettingsStore::FileName, data, size);
  auto store = SettingsStore::OpenFile(dir);
  FUZZ_CHECK(store != nullptr);
  for (const char* key : {"gold", "Level_1", "LENGUAGE", "sound", "REGALO", "Power_0_amount"}) {
    (void)store->HasKey(key);
    (void)store->GetInt(key, 7);
    (void)store->GetFloat(key, 7);
    (void)store->GetString(key, "x");
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  if (data[0] % 2 == 1) {
    File(data + 1, size - 1);
  } else {
    FuzzedDataProvider in(data + 1, size - 1);
    Row(in);
  }
  return 0;
}
