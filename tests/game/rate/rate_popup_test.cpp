// The rate-us dialog as a scene wires it: star buttons, the popup with its two settings assets,
// the store and feedback buttons. A rating leads to the store link or the feedback mail link,
// each recorded by Application::OpenURL.
#include "game/rate/rate_popup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/rate/rate_buttons.h"
#include "game/rate/rate_names.h"
#include "game/rate/star_rating.h"
#include "platform/input/application.h"
#include "platform/object/game_object.h"
#include "platform/render/asset_ref.h"
#include "platform/testing/headless_world.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"

namespace game {
namespace {

using engine::Application;
using engine::AssetRef;
using engine::EventSystem;
using engine::GameObject;
using engine::LogLevel;

// Wires the rating dialog in a headless world and follows a star click through it: the star row
// raises the static Rated event, the popup shows its root and picks the store or feedback group by
// a threshold, and that group's button opens a link that Application records. BuildDialog
// assembles the objects and steps one frame so that the popup has started, hidden and subscribed.
// The popup shares the fixture's two settings assets, so a test can change their values before or
// after building. The remaining tests cover the link escaping, the visibility buttons, and the
// popup being missing, disabled or without settings.
constexpr int kStars = 10;

// Decodes %XX escapes; other characters stay as they are.
std::string PercentDecode(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Both hex digits must be present: for "%20", i + 2 is 2 and the size is 3, so it decodes. A
    // '%' too near the end is copied unchanged.
    if (text[i] == '%' && i + 2 < text.size()) {
      // "%40" becomes 64, the character '@'. A multi-byte character comes back one byte per
      // escape. Digits that are not hex make stoi throw, which fails the test.
      out += static_cast<char>(std::stoi(std::string(text.substr(i + 1, 2)), nullptr, 16));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

class RatePopupTest : public ::testing::Test {
 protected:
  // The event is static and outlives the world, so it is emptied at both ends of a test; a
  // leftover subscription would reach into another test.
  RatePopupTest() { StarRating::Rated.Clear(); }
  ~RatePopupTest() override { StarRating::Rated.Clear(); }

  // A button object under `parent` whose click calls `method` of its component T.
  template <class T>
  T& AddButton(const std::string& name, GameObject* parent, const std::string& method = "OnClick") {
    GameObject& object = world.Create(name, parent);
    T& handler = object.AddComponent<T>();
    // The click is bound by method name, so the string must match a method that the component
    // exposes, such as "OnClose" for the close button.
    object.AddComponent<engine::Button>().onClick.AddPersistentCall(handler, method);
    return handler;
  }

  // The dialog scene, through Start: the rating row (outside the dialog), the popup on its own
  // object, and the root with the store and feedback groups and their buttons.
  void BuildDialog() {
    world.Build([&] {
      GameObject& row = world.Create("Stars");
      StarRating& rating = row.AddComponent<StarRating>();
      // The array gets its size before the loop, which assigns its elements by index.
      rating.stars = engine::Array<engine::Ref<GameObject>>(kStars);
      for (int i = 0; i < kStars; ++i) {
        GameObject& star = world.Create("Star" + std::to_string(i), &row);
        star.AddComponent<engine::Image>();
        // The star passes its own index to the one shared handler, which is how a click tells the
        // ratings apart.
        star.AddComponent<engine::Button>().onClick.AddPersistentCall(rating, "SetRating", i);
        rating.stars[i] = star;
      }

      GameObject& dialog = world.Create("RateDialog");
      // The popup sits apart from the root it hides. On the root it would go inactive along with
      // it, and a disabled popup no longer hears ratings.
      popup = &dialog.AddComponent<RatePopup>();
      popup->storeLinks = links;
      // The popup takes the reference at this point: edits to the asset reach it later, but
      // replacing the fixture's reference works only before this call.
      popup->settings = settings;
      GameObject& root = world.Create("RateRoot");
      GameObject& storeGroup = world.Create("StoreGroup", &root);
      GameObject& feedbackGroup = world.Create("FeedbackGroup", &root);
      popup->root = root;
      popup->storeGroup = storeGroup;
      popup->feedbackGroup = feedbackGroup;
      AddButton<RateStoreButton>("RateButton", &storeGroup);
      AddButton<FeedbackMailButton>("FeedbackButton", &feedbackGroup);
      AddButton<RatePopupToggleButton>("CloseButton", &root, "OnClose");
      // Has no parent, so it can still be clicked while the root is hidden.
      AddButton<RatePopupVisibilityButton>("RateToggle", nullptr);
    });
    world.Step();
  }

  // A failed ASSERT in a helper returns from the helper alone, so the calling test goes on to its
  // own checks.
  void ClickStar(int index) { ASSERT_TRUE(EventSystem::Click("Star" + std::to_string(index))); }

  // True only while the group and the root above it are both active, so a hidden dialog shows
  // neither group.
  [[nodiscard]] bool StoreShown() const { return popup->storeGroup->activeInHierarchy(); }
  [[nodiscard]] bool FeedbackShown() const { return popup->feedbackGroup->activeInHierarchy(); }

  engine::testing::HeadlessWorld world;
  AssetRef<StoreLinksConfig> links = AssetRef<StoreLinksConfig>::Make();
  AssetRef<RatePopupSettings> settings = AssetRef<RatePopupSettings>::Make();
  // Borrowed: the scene owns the component, so the pointer must not be used once its object is
  // destroyed.
  RatePopup* popup = nullptr;
};

TEST_F(RatePopupTest, StartsHiddenAndSubscribedOnce) {
  BuildDialog();
  EXPECT_EQ(RatePopup::Instance.Get(), popup);
  EXPECT_FALSE(RatePopup::IsVisible());
  EXPECT_FALSE(popup->storeGroup->activeSelf());
  EXPECT_FALSE(popup->feedbackGroup->activeSelf());
  EXPECT_EQ(StarRating::Rated.Count(), 1);

  popup->Start();  // a second start still leaves one subscription
  EXPECT_EQ(StarRating::Rated.Count(), 1);
}

TEST_F(RatePopupTest, RatingShowsExactlyOneGroupByTheThreshold) {
  struct Case {
    float threshold;
    int index;  // star object: (index + 1) x 0.5 stars
    bool store;
  };
  // The threshold is inclusive. Star 6 gives (6 + 1) x 0.5 = 3.5 and reaches 3.5, star 5 gives 3.0
  // and does not; at 5.0, star 8 gives 4.5 and falls short while star 9 reaches it.
  const Case cases[] = {
      {3.5f, 6, true}, {3.5f, 5, false}, {3.5f, 9, true}, {3.5f, 0, false},
      {0.5f, 0, true}, {5.0f, 8, false}, {5.0f, 9, true},
  };
  // Built once for all rows, so a row that flips the outcome also proves that the group shown
  // before is hidden again.
  BuildDialog();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "threshold " << c.threshold << ", star " << c.index);
    settings->storeThreshold = c.threshold;
    ClickStar(c.index);
    EXPECT_TRUE(RatePopup::IsVisible());
    EXPECT_EQ(StoreShown(), c.store);
    EXPECT_EQ(FeedbackShown(), !c.store);
  }
}

TEST_F(RatePopupTest, AHighRatingLeadsToTheStoreLink) {
  BuildDialog();
  ClickStar(6);  // 3.5 stars: the default threshold
  ASSERT_TRUE(EventSystem::Click("RateButton"));
  // The id is read at click time: the first click opened the default link, and the second opens
  // the prefix followed by this id.
  links->appIdA = "com.example.pets";
  ASSERT_TRUE(EventSystem::Click("RateButton"));

  EXPECT_EQ(Application::openedUrls(),
            (std::vector<std::string>{std::string(DefaultStoreLinkA),
                                      std::string(StoreLinkPrefixA) + "com.example.pets"}));
}

TEST_F(RatePopupTest, ALowRatingLeadsToTheFeedbackMailWithEveryValueInsideItsField) {
  settings->feedbackAddress = "pets+help@example.com";
  // The values hold the characters that structure a mail link, plus line breaks and non-ASCII
  // text, so one left unescaped would upset a count below or cut a field short.
  settings->feedbackSubject = "Hi & bye = ok? #1\nsecond line: caf\u00e9 \u65e5\u672c";
  settings->feedbackBody = "a=b&c=d?e#f g\r\nmailto:x@y.z";
  BuildDialog();
  ClickStar(5);  // 3.0 stars
  ASSERT_TRUE(EventSystem::Click("FeedbackButton"));

  const std::vector<std::string> opened = Application::openedUrls();
  ASSERT_EQ(opened.size(), 1u);
  const std::string& link = opened[0];
  EXPECT_TRUE(world.log().Contains(LogLevel::Info, std::string(FeedbackLogPrefix) + link));

  // The fixed parts are the only structure: one scheme, one '?', one '&', no fragment.
  ASSERT_TRUE(link.starts_with(FeedbackMailPrefix));
  EXPECT_EQ(std::count(link.begin(), link.end(), '?'), 1);
  EXPECT_EQ(std::count(link.begin(), link.end(), '&'), 1);
  EXPECT_EQ(std::count(link.begin(), link.end(), ':'), 1);
  // One '=' belongs to the subject and one to the body. The subject and body texts contain more,
  // and a raw one would raise the count.
  EXPECT_EQ(std::count(link.begin(), link.end(), '='), 2);
  EXPECT_EQ(link.find_first_of("#@+ \r\n"), std::string::npos);

  // Searching for the separators is reliable because the values are escaped: the first match is
  // the fixed part, not text from a field.
  const std::size_t subject = link.find(FeedbackSubjectSeparator);
  const std::size_t body = link.find(FeedbackBodySeparator);
  ASSERT_NE(subject, std::string::npos);
  ASSERT_NE(body, std::string::npos);
  const std::string_view view(link);
  const auto field = [&](std::size_t from, std::size_t to) {
    return PercentDecode(view.substr(from, to - from));
  };
  EXPECT_EQ(field(FeedbackMailPrefix.size(), subject), settings->feedbackAddress);
  EXPECT_EQ(field(subject + FeedbackSubjectSeparator.size(), body), settings->feedbackSubject);
  EXPECT_EQ(field(body + FeedbackBodySeparator.size(), link.size()), settings->feedbackBody);
}

TEST(RatePopupEscapeUrl, EncodesEveryByteButTheUnreservedOnesWithSpaceAsPercent20) {
  // Escaping works on UTF-8 bytes: the first character of the non-ASCII case gives two escapes,
  // the second three. Text that is already escaped is escaped again, "%20" to "%2520", so a value
  // must pass through once.
  const std::pair<std::string, std::string> cases[] = {
      {"AZaz09-_.~", "AZaz09-_.~"},
      {"a b", "a%20b"},
      {"a+b", "a%2Bb"},
      {"&=?#/:@", "%26%3D%3F%23%2F%3A%40"},
      {"l1\nl2\r", "l1%0Al2%0D"},
      {"\u00fc\u65e5", "%C3%BC%E6%97%A5"},
      {"%20", "%2520"},
      {"", ""},
  };
  for (const auto& [text, escaped] : cases) EXPECT_EQ(RatePopup::EscapeUrl(text), escaped) << text;
}

TEST_F(RatePopupTest, TheDefaultFeedbackMailIsOpened) {
  BuildDialog();
  // Called without a rating: the static call finds the popup through its instance, and the dialog
  // need not be visible.
  RatePopup::SendFeedback();
  EXPECT_EQ(
      Application::openedUrls(),
      std::vector<std::string>{"mailto:support%40example.com?subject=Pet%20Care%20feedback&body=Tell%20us%"
                               "20what%20we%20can%20make%20better%3A"});
}

TEST_F(RatePopupTest, VisibilityButtonsToggleAndCloseTheDialog) {
  BuildDialog();
  ClickStar(9);
  ASSERT_TRUE(RatePopup::IsVisible());
  ASSERT_TRUE(EventSystem::Click("RateToggle"));
  EXPECT_FALSE(RatePopup::IsVisible());
  ASSERT_TRUE(EventSystem::Click("RateToggle"));
  EXPECT_TRUE(RatePopup::IsVisible());
  EXPECT_TRUE(StoreShown());  // the groups keep their state while hidden
  ASSERT_TRUE(EventSystem::Click("CloseButton"));
  EXPECT_FALSE(RatePopup::IsVisible());

  // Two False lines come from the first toggle and the close, one True line from the second
  // toggle. Neither the rating that showed the dialog nor the initial hiding adds a line.
  EXPECT_EQ(world.log().Count(LogLevel::Info, std::string(RatePopupVisibleLogPrefix) + "False"), 2u);
  EXPECT_EQ(world.log().Count(LogLevel::Info, std::string(RatePopupVisibleLogPrefix) + "True"), 1u);
}

TEST_F(RatePopupTest, StaticOperationsWithoutAPopupOnlyWarn) {
  RatePopup::Show();
  RatePopup::OpenStoreLink();
  RatePopup::SendFeedback();
  EXPECT_FALSE(RatePopup::IsVisible());
  EXPECT_TRUE(Application::openedUrls().empty());
  // Three warnings for three operations, so IsVisible answers false without one of its own.
  EXPECT_EQ(world.log().Count(LogLevel::Warning, RatePopupMissingWarning), 3u);

  BuildDialog();
  engine::Object::Destroy(&popup->gameObject());
  // The destruction takes effect during this frame, after which the subscription is gone and the
  // static calls find no popup again.
  world.Step();
  EXPECT_EQ(StarRating::Rated.Count(), 0);
  RatePopup::SendFeedback();
  EXPECT_TRUE(Application::openedUrls().empty());
  EXPECT_EQ(world.log().Count(LogLevel::Error), 0u);
}

TEST_F(RatePopupTest, ADisabledPopupNoLongerHearsRatings) {
  BuildDialog();
  popup->set_enabled(false);
  // Checked without stepping a frame: disabling removes the subscription at once.
  EXPECT_EQ(StarRating::Rated.Count(), 0);
  ClickStar(9);
  EXPECT_FALSE(RatePopup::IsVisible());
}

TEST_F(RatePopupTest, MissingSettingsEndTheRatingAfterTheRootIsShown) {
  // Must precede BuildDialog, which hands the reference to the popup.
  settings = nullptr;
  BuildDialog();
  ClickStar(9);
  EXPECT_TRUE(RatePopup::IsVisible());
  // The root is shown before the threshold is read, so the failure leaves the groups hidden, as
  // the start left them.
  EXPECT_FALSE(StoreShown());
  EXPECT_TRUE(world.log().Contains(LogLevel::Error, "MissingReferenceError"));
}

TEST_F(RatePopupTest, OpenLinkButtonAndVectorPrinter) {
  world.Build([&] {
    AddButton<OpenLinkButton>("MoreGames", nullptr);
    world.Create("Printer").AddComponent<DebugVectorPrinter>();
  });
  world.Step();
  ASSERT_TRUE(EventSystem::Click("MoreGames"));
  EXPECT_EQ(Application::openedUrls(), std::vector<std::string>{std::string(OpenLinkUrl)});

  // The method is reached by name and not by a direct call; the expected text shows one decimal
  // per component.
  GameObject::Find("Printer")->SendMessage("PrintVector", engine::Vector2(1.5f, -2.0f));
  EXPECT_TRUE(world.log().Contains(LogLevel::Info, std::string(VectorLogPrefix) + "(1.5, -2.0)"));
}

}  // namespace
}  // namespace game
