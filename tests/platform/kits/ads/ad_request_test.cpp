// The request builder records what was set, and each call in order in the kit log.
#include "platform/kits/ads/ad_request.h"

#include "platform/kits/ad_settings.h"
#include "platform/kits/kit_log.h"
#include "tests/platform/kits/kit_fixture.h"

namespace engine::testing {
namespace {

using ads::AdRequest;
using ads::Gender;
using ads::RequestBuilder;

using AdRequestTest = KitTest;

// Each builder call returns something the next can be chained on, and Build hands over the
// finished request. The test looks at the result from two sides: the kit log, which shows the
// calls as they were made, and the fields of the request.
TEST_F(AdRequestTest, AFullBuildIsLoggedInCallOrderAndCarriesEverySetting) {
  const AdRequest request = RequestBuilder()
                                .AddTestDevice(ads::TestDeviceIdA)
                                .AddTestDevice(ads::TestDeviceIdB)
                                .AddKeyword(ads::AdRequestKeyword)
                                .SetGender(Gender::Male)
                                .SetBirthday(DateTime(1985, 1, 1))
                                .SetChildDirectedTag(false)
                                .AddExtra(ads::AdRequestExtraKey, ads::AdRequestExtraValue)
                                .Build();

  // The whole list is compared, so a missing, extra or reordered entry fails. Creating the builder
  // and calling Build are logged as well. The gender is written as its number, the date as
  // year-month-day and the flag as a word.
  EXPECT_EQ(KitLog::Calls(), (std::vector<std::string>{
                                 "RequestBuilder.New",
                                 "RequestBuilder.AddTestDevice id=placeholder-test-device-a",
                                 "RequestBuilder.AddTestDevice id=placeholder-test-device-b",
                                 "RequestBuilder.AddKeyword keyword=pet care",
                                 "RequestBuilder.SetGender gender=1",
                                 "RequestBuilder.SetBirthday date=1985-01-01",
                                 "RequestBuilder.SetChildDirectedTag tag=false",
                                 "RequestBuilder.AddExtra key=designed_for_families value=true",
                                 "RequestBuilder.Build",
                             }));
  // Repeated calls append: the second device joins the first and does not replace it.
  EXPECT_EQ(request.testDevices,
            (std::vector<std::string>{"placeholder-test-device-a", "placeholder-test-device-b"}));
  EXPECT_EQ(request.keywords, (std::vector<std::string>{"pet care"}));
  EXPECT_EQ(request.gender, Gender::Male);
  EXPECT_EQ(request.birthday, DateTime(1985, 1, 1));
  // The field is optional, and an empty optional never equals false, so this passes only if the
  // tag was really set to false.
  EXPECT_EQ(request.childDirected, false);
  // An ASSERT, because indexing extras below would be undefined behaviour if it were empty.
  ASSERT_EQ(request.extras.size(), 1u);
  EXPECT_EQ(request.extras[0].first, "designed_for_families");
  EXPECT_EQ(request.extras[0].second, "true");
}

TEST_F(AdRequestTest, UnsetFieldsStayEmptyAndARepeatedExtraKeyKeepsTheLastValue) {
  // Both calls use the key "k": the second overwrites "1" with "2" and adds no second entry, so
  // the size stays 1.
  const AdRequest request = RequestBuilder().AddExtra("k", "1").AddExtra("k", "2").Build();
  EXPECT_FALSE(request.gender.has_value());
  EXPECT_FALSE(request.birthday.has_value());
  EXPECT_FALSE(request.childDirected.has_value());
  ASSERT_EQ(request.extras.size(), 1u);
  EXPECT_EQ(request.extras[0].second, "2");
}

}  // namespace
}  // namespace engine::testing
