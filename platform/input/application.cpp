/*
 * Keeps the application's platform, quit request and opened addresses in one process-wide state.
 * OpenURL checks an address, then records and logs it; it launches nothing itself. EscapeURL works
 * on its argument alone and is not applied by OpenURL, so callers escape the parts of an address
 * before joining them.
 */
#include "platform/input/application.h"

#include <fmt/format.h>

#include <array>
#include <cctype>
#include <deque>

#include "platform/runtime/log.h"

namespace engine {
namespace {

struct ApplicationState {
  RuntimePlatform platform = RuntimePlatform::IPhonePlayer;
  bool quitRequested = false;
  std::deque<std::string> openedUrls;
};

// Built on first use, so a call made during static initialisation still finds it ready.
ApplicationState& State() {
  static ApplicationState state;
  return state;
}

constexpr std::array<std::string_view, 5> kAllowedSchemes = {"http", "https", "mailto", "itms-apps",
                                                             "market"};

bool IsUnreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
         c == '.' || c == '~';
}

bool IsSpaceOrControl(unsigned char c) { return c <= 0x20 || c == 0x7F; }

// The casts matter: std::tolower is undefined for negative values, which a plain char above 0x7F
// can have.
bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

// Why `url` may not be opened; empty when it may.
std::string_view RefusalReason(std::string_view url) {
  // The first failing check supplies the reason, and the later ones rely on the earlier: the
  // scheme is cut out only once a colon is known to follow at least one character.
  for (const char c : url)
    if (IsSpaceOrControl(static_cast<unsigned char>(c))) return "it contains a space or control character";
  const auto colon = url.find(':');
  if (colon == std::string_view::npos || colon == 0) return "it has no scheme";
  const std::string_view scheme = url.substr(0, colon);
  const std::string_view rest = url.substr(colon + 1);
  bool allowed = false;
  for (const auto s : kAllowedSchemes) allowed = allowed || EqualsIgnoringAsciiCase(scheme, s);
  if (!allowed) return "its scheme is not http, https, mailto, itms-apps or market";
  if (rest.empty()) return "it has nothing after the scheme";
  const bool web = EqualsIgnoringAsciiCase(scheme, "http") || EqualsIgnoringAsciiCase(scheme, "https");
  // The size test comes before rest[2] is read. Two slashes with nothing after them, or a third
  // slash straight away, mean an empty host; the other schemes skip this check.
  if (web && (!rest.starts_with("//") || rest.size() == 2 || rest[2] == '/')) return "it has no host";
  return {};
}

// The address as a log line may show it: spaces and control characters percent-encoded.
std::string Printable(std::string_view url) {
  // A newline becomes %0A, so a refused address cannot break the warning into several lines.
  std::string out;
  for (const char c : url) {
    const auto byte = static_cast<unsigned char>(c);
    if (IsSpaceOrControl(byte))
      out += fmt::format("%{:02X}", byte);
    else
      out += c;
  }
  return out;
}

}  // namespace

RuntimePlatform Application::platform() { return State().platform; }
void Application::set_platform(RuntimePlatform platform) { State().platform = platform; }

// Just raises a flag; the caller that runs the frames has to poll quitRequested() and stop.
void Application::Quit() { State().quitRequested = true; }
bool Application::quitRequested() { return State().quitRequested; }

void Application::OpenURL(std::string_view url) {
  if (const auto reason = RefusalReason(url); !reason.empty()) {
    Debug::LogWarning(fmt::format("refused to open URL \"{}\": {}", Printable(url), reason));
    return;
  }
  std::deque<std::string>& opened = State().openedUrls;
  // The oldest entry goes before the new one is added, so the list holds at most kOpenedUrlsKept.
  // Testing for equality is enough because it grows by one at a time, here only.
  if (opened.size() == kOpenedUrlsKept) opened.pop_front();
  opened.emplace_back(url);
  Debug::Log(fmt::format("open URL: {}", url));
}

// Returns a copy, which later calls to OpenURL or ClearOpenedUrls do not change.
std::vector<std::string> Application::openedUrls() {
  return {State().openedUrls.begin(), State().openedUrls.end()};
}
void Application::ClearOpenedUrls() { State().openedUrls.clear(); }

// Works byte by byte, so a space becomes %20 and the UTF-8 pair 0xC3 0xA9 becomes %C3%A9.
// Separators such as '/' are escaped too (%2F), which suits one component of an address, not a
// whole one.
std::string Application::EscapeURL(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    // Unsigned, so that the shift below gives an index from 0 to 15.
    const auto byte = static_cast<unsigned char>(c);
    if (IsUnreserved(byte)) {
      out += c;
    } else {
      out += '%';
      out += kHex[byte >> 4];
      out += kHex[byte & 0x0F];
    }
  }
  return out;
}

void Application::ResetForTests() {
  State() = ApplicationState{};
  // Lives outside ApplicationState, so replacing the state does not reset it.
  targetFrameRate = -1;
}

}  // namespace engine
