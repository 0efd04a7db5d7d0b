#pragma once
// The ad network's request: targeting details sent with every load. RequestBuilder collects them
// (each call recorded in the kit log, in order) and Build gives the request value.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/runtime/datetime.h"

namespace engine::ads {

// The network's gender codes.
enum class Gender : int { Unknown = 0, Male = 1, Female = 2 };

// What a request carries; a field the builder never set stays empty.
struct AdRequest {
  std::vector<std::string> testDevices;
  std::vector<std::string> keywords;
  std::optional<Gender> gender;
  std::optional<DateTime> birthday;
  std::optional<bool> childDirected;
  std::vector<std::pair<std::string, std::string>> extras;  // in the order added
};

class RequestBuilder {
 public:
  RequestBuilder();

  RequestBuilder& AddTestDevice(std::string_view deviceId);
  RequestBuilder& AddKeyword(std::string_view keyword);
  RequestBuilder& SetGender(Gender gender);
  RequestBuilder& SetBirthday(DateTime birthday);
  RequestBuilder& SetChildDirectedTag(bool childDirected);
  // A second extra with the same key replaces the first's value.
  RequestBuilder& AddExtra(std::string_view key, std::string_view value);
  [[nodiscard]] AdRequest Build() const;

 private:
  AdRequest request_;
};

}  // namespace engine::ads
