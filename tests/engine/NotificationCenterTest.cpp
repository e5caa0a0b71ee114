/*
 * Checks how the notification center delivers posts to observers registered under a target and a
 * name. Each callback appends to a shared list of calls, and the tests compare that list after one
 * or more posts. The focus is on what happens while a post is being delivered: nested posts,
 * removals and additions. The remaining tests cover the value object that travels with a post and
 * the fixture's own recording of channels.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/events/NotificationCenter.h"
#include "support/AppFixture.h"

using namespace engine;

namespace {
// Serves purely as an identity to register under; the behaviour is in the lambdas passed along
// with it.
struct Target : Ref {};

class NotificationCenterTest : public testsupport::AppTest {
protected:
    NotificationCenter* nc = NotificationCenter::getInstance();
    Target a, b, c;
    std::vector<std::string> calls;
};
}  // namespace

TEST_F(NotificationCenterTest, DeliversInRegistrationOrderOnlyToTheName) {
    nc->addObserver(&b, [&](const NotificationObject&) { calls.push_back("b"); }, "gameevent");
    nc->addObserver(&a, [&](const NotificationObject&) { calls.push_back("a"); }, "gameevent");
    nc->addObserver(&c, [&](const NotificationObject&) { calls.push_back("c-other"); }, "other");
    // Target and name together identify a registration, so this second one for a is turned down
    // and logged, and "dup" is never called.
    nc->addObserver(&a, [&](const NotificationObject&) { calls.push_back("dup"); }, "gameevent");
    nc->postNotification("gameevent");
    EXPECT_EQ(calls, (std::vector<std::string>{"b", "a"}));
    EXPECT_TRUE(app.hasLog("observer already registered"));
}

TEST_F(NotificationCenterTest, NestedPostsAreDeliveredAtOnce) {
    nc->addObserver(&a, [&](const NotificationObject& o) {
        calls.push_back("a:" + o.asString());
        // The guard ends the recursion: the nested post carries "second", for which no further
        // post is made.
        if (o.equals("first")) nc->postNotification("gameevent", NotificationObject("second"));
    }, "gameevent");
    nc->addObserver(&b, [&](const NotificationObject& o) { calls.push_back("b:" + o.asString()); }, "gameevent");
    nc->postNotification("gameevent", NotificationObject("first"));
    // The nested post runs to its end, a then b, before the outer one goes on to b. That is why b
    // sees "second" before "first".
    EXPECT_EQ(calls, (std::vector<std::string>{"a:first", "a:second", "b:second", "b:first"}));
}

TEST_F(NotificationCenterTest, RemovalDuringAPostSkipsTheRemovedAndAddedOnesWait) {
    nc->addObserver(&a, [&](const NotificationObject&) {
        calls.push_back("a");
        // The callback goes on using its captures after removing its own registration, so the
        // center has to keep the running closure alive until it returns.
        nc->removeObserver(&a, "e");  // itself
        nc->removeAllObservers(&b);   // one not yet called
        nc->addObserver(&c, [&](const NotificationObject&) { calls.push_back("c"); }, "e");
    }, "e");
    nc->addObserver(&b, [&](const NotificationObject&) { calls.push_back("b"); }, "e");
    nc->postNotification("e");
    EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
    calls.clear();
    nc->postNotification("e");
    // The addition made during the first post takes effect here, and neither removed observer
    // comes back.
    EXPECT_EQ(calls, (std::vector<std::string>{"c"}));
    EXPECT_EQ(nc->getObserverCount("e"), 1u);
}

TEST_F(NotificationCenterTest, ObjectsCompareByContent) {
    // Built at run time so that its characters lie at another address than the literal's; a
    // comparison of pointers would fail the cases that use it.
    const std::string built = std::string("show") + "pops";
    const struct {
        NotificationObject object;
        bool isString, isInt;
        bool equalsShowpops;
    } cases[] = {
        {NotificationObject(), false, false, false},
        {NotificationObject("showpops"), true, false, true},
        {NotificationObject(built), true, false, true},
        {NotificationObject("showpop"), true, false, false},
        {NotificationObject(7), false, true, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.object.isString(), c.isString);
        EXPECT_EQ(c.object.isInt(), c.isInt);
        EXPECT_EQ(c.object.equals("showpops"), c.equalsShowpops);
    }
    EXPECT_EQ(NotificationObject(7).asInt(), 7);
    // A number is not turned into text: 7 reads as an empty string and not as "7".
    EXPECT_EQ(NotificationObject(7).asString(), "");
    EXPECT_TRUE(NotificationObject(built) == NotificationObject("showpops"));
}

TEST_F(NotificationCenterTest, FixtureRecordsWatchedChannels) {
    app.watch("gameevent");
    nc->postNotification("gameevent", NotificationObject("showpops"));
    nc->postNotification("gameevent", NotificationObject("petinfodone"));
    nc->postNotification("ignored");
    // The recorded strings keep the order of posting, while the count below filters by value and
    // so leaves out "petinfodone".
    EXPECT_EQ(app.notificationStrings("gameevent"), (std::vector<std::string>{"showpops", "petinfodone"}));
    EXPECT_EQ(app.countNotifications("gameevent", "showpops"), 1);
}
