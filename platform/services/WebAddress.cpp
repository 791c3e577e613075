/*
 * Splits an address into scheme, host and rest, and builds the yes-or-no checks on top of that one
 * parser. An address that Parse refuses is therefore neither openable nor fetchable. Package
 * identifiers have their own check, which guards the store link, and RedactedAddress prepares text
 * of any kind for the log without parsing it.
 */
#include "platform/services/WebAddress.h"

#include <algorithm>
#include <cctype>

namespace wb {

namespace {

constexpr std::size_t kMaxAddress = 2048;
constexpr const char* kStorePage = "https://play.google.com/store/apps/details?id=";

// Bytes from 0x80 up fail whether char is signed (negative, below the first bound) or unsigned
// (above the second).
bool PlainChar(char c) { return c > 0x20 && c < 0x7f && c != '"' && c != '\'' && c != '\\' && c != '<' && c != '>' && c != '`'; }

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

bool HostChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.'; }

}  // namespace

std::optional<WebAddress> WebAddress::Parse(std::string_view text) {
  if (text.empty() || text.size() > kMaxAddress) return std::nullopt;
  for (char c : text)
    if (!PlainChar(c)) return std::nullopt;
  auto colon = text.find("://");
  if (colon == std::string_view::npos || colon == 0) return std::nullopt;
  WebAddress a;
  a.scheme = Lower(text.substr(0, colon));
  std::string_view after = text.substr(colon + 3);
  std::size_t end = after.find_first_of("/?#");
  std::string_view authority = after.substr(0, end);
  if (authority.find('@') != std::string_view::npos) return std::nullopt;  // no user names in addresses
  std::string_view host = authority, port;
  // An IPv6 literal has colons of its own, so the port is looked for only after the closing
  // bracket.
  if (!authority.empty() && authority[0] == '[') {
    auto close = authority.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    host = authority.substr(0, close + 1);
    port = authority.substr(close + 1);
  } else if (auto p = authority.find(':'); p != std::string_view::npos) {
    host = authority.substr(0, p);
    port = authority.substr(p);
  }
  if (host.empty()) return std::nullopt;
  if (host[0] != '[')
    for (char c : host)
      if (!HostChar(c)) return std::nullopt;
  if (!port.empty()) {
    // The port still carries its colon here, so sizes 2 to 6 mean one to five digits.
    if (port[0] != ':' || port.size() < 2 || port.size() > 6) return std::nullopt;
    for (char c : port.substr(1))
      if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
  }
  a.host = Lower(host);
  a.rest = std::string(port) + std::string(end == std::string_view::npos ? "" : after.substr(end));
  return a;
}

// Whole-host comparison, so "localhost.example.com" does not pass. Parse has already lowered the
// case.
bool WebAddress::loopback() const { return host == "127.0.0.1" || host == "localhost" || host == "[::1]"; }

bool IsOpenableAddress(std::string_view text) {
  auto a = WebAddress::Parse(text);
  return a && a->scheme == "https";
}

bool IsFetchableAddress(std::string_view text) {
  auto a = WebAddress::Parse(text);
  return a && (a->scheme == "https" || (a->scheme == "http" && a->loopback()));
}

bool IsPackageId(std::string_view text) {
  if (text.empty() || text.size() > 255) return false;
  int parts = 0;
  std::size_t start = 0;
  // The bound includes text.size() so that a trailing dot is caught: "com." starts a second part
  // at 4, finds it empty and fails.
  while (start <= text.size()) {
    std::size_t dot = text.find('.', start);
    std::string_view part = text.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
    if (part.empty() || !std::isalpha(static_cast<unsigned char>(part[0]))) return false;
    for (char c : part)
      if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
    ++parts;
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  return parts >= 2;
}

std::optional<std::string> StorePageOf(std::string_view packageId) {
  if (!IsPackageId(packageId)) return std::nullopt;
  // A valid identifier holds only letters, digits, '_' and '.', so it needs no escaping in the
  // query.
  return std::string(kStorePage) + std::string(packageId);
}

// Unprintable bytes become '?', so text from outside cannot break a log line in two. The real
// query is cut off before that.
std::string RedactedAddress(std::string_view text) {
  std::string_view s = text.substr(0, std::min(text.size(), kMaxAddress));
  s = s.substr(0, s.find_first_of("?#"));
  std::string out;
  for (char c : s) out += PlainChar(c) ? c : '?';
  return out;
}

}  // namespace wb
