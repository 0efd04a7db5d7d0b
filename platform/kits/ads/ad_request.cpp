/*
 * Gathers ad targeting details in a single AdRequest through chained setters. Each setter records
 * its call in the kit log, changes the request and returns the builder, and Build hands out the
 * result.
 */
#include "platform/kits/ads/ad_request.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/kits/kit_log.h"

namespace engine::ads {

RequestBuilder::RequestBuilder() { KitLog::RecordCall("RequestBuilder.New"); }

RequestBuilder& RequestBuilder::AddTestDevice(std::string_view deviceId) {
  KitLog::RecordCall(fmt::format("RequestBuilder.AddTestDevice id={}", deviceId));
  // Appended without a search, so adding the same device twice keeps both entries; keywords behave
  // alike.
  request_.testDevices.emplace_back(deviceId);
  return *this;
}

RequestBuilder& RequestBuilder::AddKeyword(std::string_view keyword) {
  KitLog::RecordCall(fmt::format("RequestBuilder.AddKeyword keyword={}", keyword));
  request_.keywords.emplace_back(keyword);
  return *this;
}

RequestBuilder& RequestBuilder::SetGender(Gender gender) {
  KitLog::RecordCall(fmt::format("RequestBuilder.SetGender gender={}", static_cast<int>(gender)));
  request_.gender = gender;
  return *this;
}

RequestBuilder& RequestBuilder::SetBirthday(DateTime birthday) {
  KitLog::RecordCall(fmt::format("RequestBuilder.SetBirthday date={:04}-{:02}-{:02}", birthday.Year(),
                                 birthday.Month(), birthday.Day()));
  request_.birthday = birthday;
  return *this;
}

RequestBuilder& RequestBuilder::SetChildDirectedTag(bool childDirected) {
  KitLog::RecordCall(fmt::format("RequestBuilder.SetChildDirectedTag tag={}", childDirected));
  request_.childDirected = childDirected;
  return *this;
}

RequestBuilder& RequestBuilder::AddExtra(std::string_view key, std::string_view value) {
  KitLog::RecordCall(fmt::format("RequestBuilder.AddExtra key={} value={}", key, value));
  auto& extras = request_.extras;
  // A linear search over a vector keeps the extras in insertion order: adding a=1, b=2 and then
  // a=3 leaves a=3, b=2.
  auto same = std::find_if(extras.begin(), extras.end(), [key](const auto& e) { return e.first == key; });
  if (same != extras.end()) {
    same->second = std::string(value);
  } else {
    extras.emplace_back(std::string(key), std::string(value));
  }
  return *this;
}

AdRequest RequestBuilder::Build() const {
  KitLog::RecordCall("RequestBuilder.Build");
  // Returns a copy, so the builder can be changed and built again without touching requests
  // already given out.
  return request_;
}

}  // namespace engine::ads
