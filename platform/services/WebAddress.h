#pragma once
// Checks on addresses that come from outside (the remote list, a setting).
// Only plain printable ASCII passes: no blanks, quotes, backslashes, control
// characters or anything past 2048 bytes.
#include <optional>
#include <string>
#include <string_view>

namespace wb {

struct WebAddress {
  std::string scheme;  // lower case
  std::string host;    // lower case, brackets of an IPv6 literal kept
  std::string rest;    // ":port/path?query", as given

  static std::optional<WebAddress> Parse(std::string_view text);
  bool loopback() const;  // 127.0.0.1, localhost, [::1]
};

// May be handed to the desktop's own handler: https only.
bool IsOpenableAddress(std::string_view text);
// May be fetched by the game: https, or plain http to this machine (local servers, tests).
bool IsFetchableAddress(std::string_view text);
// A package identifier in reverse-domain form: two or more parts split by
// '.', each a letter followed by letters, digits or '_' ("com.example.game").
bool IsPackageId(std::string_view text);
// The store's page of a package, or nothing when the identifier is not one.
std::optional<std::string> StorePageOf(std::string_view packageId);
// For logs: scheme, host and path, without the query or anything after '#'.
std::string RedactedAddress(std::string_view text);

}  // namespace wb
