#pragma once
// Stand-ins for the ad network's banner and native express views. They display nothing and
// deliver no events: each call is only recorded in the kit log. A call after Destroy is recorded
// and refused with a warning.

#include <string>
#include <utility>

namespace engine::ads {

class AdView {
 public:
  AdView(const AdView&) = delete;
  AdView& operator=(const AdView&) = delete;

  void Show();
  void Hide();
  void Destroy();

  [[nodiscard]] bool visible() const noexcept { return visible_; }
  [[nodiscard]] bool destroyed() const noexcept { return destroyed_; }
  [[nodiscard]] const std::string& adUnitId() const noexcept { return adUnitId_; }

 protected:
  AdView(const char* kind, std::string adUnitId);
  ~AdView() = default;

 private:
  bool Usable(const char* method) const;

  const char* kind_;
  std::string adUnitId_;
  bool visible_ = false;
  bool destroyed_ = false;
};

class Banner final : public AdView {
 public:
  explicit Banner(std::string adUnitId) : AdView("Banner", std::move(adUnitId)) {}
};

class NativeAdView final : public AdView {
 public:
  explicit NativeAdView(std::string adUnitId) : AdView("NativeAdView", std::move(adUnitId)) {}
};

}  // namespace engine::ads
