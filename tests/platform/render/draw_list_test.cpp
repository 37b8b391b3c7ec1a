// A draw list keeps its members in the order they joined however they leave, and a list that is
// never read (a headless game's) closes its gaps on its own once they are half of it.

#include "platform/render/draw_list.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Member : render::DrawListMember {
  int id = 0;
};

std::vector<int> idsOf(const render::DrawList<Member>& list) {
  std::vector<int> ids;
  for (const Member* m : list.items()) ids.push_back(m->id);
  return ids;
}

TEST(DrawList, MembersKeepTheirOrderThroughLeavingsAndClosedGaps) {
  std::vector<Member> members(8);
  for (int i = 0; i < 8; ++i) members[i].id = i;
  render::DrawList<Member> list;
  for (Member& m : members) list.add(&m);
  // Five of eight leave unread: the gaps close on their own midway, moving the others' places.
  for (int gone : {1, 3, 4, 6, 7}) list.remove(&members[gone]);
  list.remove(&members[3]);  // leaving twice changes nothing
  list.add(&members[4]);     // a member that left may join again, at the end
  EXPECT_EQ(idsOf(list), (std::vector<int>{0, 2, 5, 4}));
  list.remove(&members[2]);  // a place moved by the closing is still its own
  EXPECT_EQ(idsOf(list), (std::vector<int>{0, 5, 4}));
}

}  // namespace
