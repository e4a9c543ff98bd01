// A linked fighter put in place after physics: the rider on its carrier's
// head, the mounter on the fighter under it, the back-holder at its depth.
#include <gtest/gtest.h>

#include "fighter/ActionIds.h"
#include "fighter/Fighter.h"

namespace {

TEST(FollowPartner, EachLinkTakesWhatItsPoseNeedsOfThePartner) {
  struct Case {
    const char* what;
    int32_t action;
    int32_t riding;
    bool partner;
    int32_t x, y, z;  // afterwards
    bool inFront;     // drawn just in front of the partner
  };
  // The partner stands at (5000, 7000) and 300 above the floor (z -300).
  const Case cases[] = {
      {"a rider sits 24 pixels above its carrier", ACT_STAND, 1, true, 5000, 7000, -2700, false},
      {"riding wins over the mount", ACT_MOUNT, 1, true, 5000, 7000, -2700, false},
      {"a mounter takes the whole position and is drawn in front", ACT_MOUNT, 0, true, 5000, 7000, -300, true},
      {"a back-holder keeps only the depth", ACT_WALK_HOLDING, 0, true, 100, 7000, -50, false},
      {"any other action stays", ACT_STAND, 0, true, 100, 200, -50, false},
      {"no partner, nothing to follow", ACT_MOUNT, 1, false, 100, 200, -50, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fighter partner, f;
    partner.SetX(5000);
    partner.SetY(7000);
    partner.SetZ(-300);
    f.SetX(100);
    f.SetY(200);
    f.SetZ(-50);
    f.SetAction(c.action);
    f.SetRiding(c.riding);
    if (c.partner) f.SetPartner(&partner);
    const uint8_t ownOrder = f.GetDrawOrder();
    f.FollowPartner();
    EXPECT_EQ(f.GetX(), c.x);
    EXPECT_EQ(f.GetY(), c.y);
    EXPECT_EQ(f.GetZ(), c.z);
    EXPECT_EQ(f.GetDrawOrder(), c.inFront ? partner.GetDrawOrder() + 1 : ownOrder);
  }
}

}  // namespace
