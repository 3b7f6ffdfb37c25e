/*
 * Checks how EventCenter keeps listeners per event, in what order a raise calls them, and what
 * happens when the list changes or a listener dies during a raise. Listeners write their names
 * into a shared trace or store the payloads they got, and the tests compare these with expected
 * lists. A raise calls its listeners before it returns, so results are read without stepping
 * frames. Adding a listener is what creates an event's record, and a payload has to be of the
 * event's own kind.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Callback.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/battle/BattleEffectData.h"
#include "game/battle/SkillEventData.h"
#include "game/framework/EventCenter.h"
#include "game/support/GameTest.h"

namespace {

using E = E_EventType;

// A listener that writes its name into a shared trace and may run an action.
struct Listener {
    // Not owned, and On dereferences it without a check, so it has to be set before the listener
    // is registered.
    std::vector<std::string>* trace = nullptr;
    std::string name;
    // May stay empty, in which case On just writes the name.
    std::function<void()> action{};
    void On() {
        trace->push_back(name);
        if (action) action();
    }
};

// Callbacks made separately from the same listener compare equal, which is how a removal finds
// what an earlier call added. The callback keeps the listener's address, so the listener must
// neither move nor die while it is registered.
engine::Callback<> Cb(Listener& l) { return engine::Callback<>::Make(&l, &Listener::On); }

class EventCenterTest : public testsupport::GameTest {
protected:
    EventCenter* ec() { return EventCenter::Instance(); }
    // One list for the listeners of a test, so it shows the order of calls across them.
    std::vector<std::string> trace;
};

// Raising and removing must both leave the centre as it was, with or without a payload; otherwise
// HasRecord would turn true for events nobody ever listened to.
TEST_F(EventCenterTest, RaisingAnEventNobodyHeardDoesNothingAndMakesNoRecord) {
    ec()->EventTrigger(E::E_Game_Initialized);
    ec()->EventTrigger(E::E_MaterialGear_Selected, 5.0);
    EXPECT_FALSE(ec()->HasRecord(E::E_Game_Initialized));
    EXPECT_FALSE(ec()->HasRecord(E::E_MaterialGear_Selected));
    Listener a{&trace, "a"};
    ec()->RemoveEventListener(E::E_Game_Initialized, Cb(a));  // no record: nothing
    EXPECT_FALSE(ec()->HasRecord(E::E_Game_Initialized));
}

// The second raise shows that a raise neither uses up nor reorders the listeners.
TEST_F(EventCenterTest, ListenersRunInTheOrderTheyWereAdded) {
    Listener a{&trace, "a"}, b{&trace, "b"};
    ec()->AddEventListener(E::E_BaseResource_Updated, Cb(a));
    ec()->AddEventListener(E::E_BaseResource_Updated, Cb(b));
    ec()->EventTrigger(E::E_BaseResource_Updated);
    ec()->EventTrigger(E::E_BaseResource_Updated);
    EXPECT_EQ(trace, (std::vector<std::string>{"a", "b", "a", "b"}));
}

// In each case "a" changes the list while the first raise is running. That raise still calls a and
// b as if nothing had happened, even a listener just removed; the second raise shows that the
// change did take hold.
TEST_F(EventCenterTest, ARaiseCallsTheListenersRegisteredWhenItBegan) {
    struct Case {
        const char* name;
        std::function<void(EventCenter*, Listener&, Listener&, Listener&)> firstDoes;
        std::vector<std::string> firstRaise;
        std::vector<std::string> secondRaise;
    };
    const E ev = E::E_Production_Completed;
    const std::vector<Case> cases = {
        {"removes itself",
         [&](EventCenter* c, Listener& a, Listener&, Listener&) { c->RemoveEventListener(ev, Cb(a)); },
         {"a", "b"}, {"b"}},
        {"removes a later listener",
         [&](EventCenter* c, Listener&, Listener& b, Listener&) { c->RemoveEventListener(ev, Cb(b)); },
         {"a", "b"}, {"a"}},
        {"adds a listener",
         [&](EventCenter* c, Listener&, Listener&, Listener& n) { c->AddEventListener(ev, Cb(n)); },
         {"a", "b"}, {"a", "b", "new"}},
        {"clears the centre", [&](EventCenter* c, Listener&, Listener&, Listener&) { c->Clear(); }, {"a", "b"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The listeners are locals of the loop body, so those of the previous round are gone and
        // their callbacks must not stay registered.
        ec()->Clear();
        trace.clear();
        Listener a{&trace, "a"}, b{&trace, "b"}, n{&trace, "new"};
        bool done = false;
        a.action = [&] {
            // The change is made once, so that the second raise sees the list as the first one
            // left it. Without the flag, the adding case would register "new" a second time.
            if (!done) c.firstDoes(ec(), a, b, n);
            done = true;
        };
        ec()->AddEventListener(ev, Cb(a));
        ec()->AddEventListener(ev, Cb(b));
        ec()->EventTrigger(ev);
        EXPECT_EQ(trace, c.firstRaise);
        trace.clear();
        ec()->EventTrigger(ev);
        EXPECT_EQ(trace, c.secondRaise);
    }
    ec()->Clear();
}

// Which of the equal entries goes is visible in the order: from a, b, a, dropping the last leaves
// a, b, while dropping the first would leave b, a.
TEST_F(EventCenterTest, RemovalTakesTheLastEqualEntryAndKeepsTheRecord) {
    Listener a{&trace, "a"}, b{&trace, "b"};
    const E ev = E::E_Materials_Updated;
    ec()->AddEventListener(ev, Cb(a));
    ec()->AddEventListener(ev, Cb(b));
    ec()->AddEventListener(ev, Cb(a));
    ec()->EventTrigger(ev);
    EXPECT_EQ(trace, (std::vector<std::string>{"a", "b", "a"}));

    trace.clear();
    ec()->RemoveEventListener(ev, Cb(a));  // a freshly made callback: the last "a" goes
    ec()->EventTrigger(ev);
    EXPECT_EQ(trace, (std::vector<std::string>{"a", "b"}));

    trace.clear();
    // Never registered, so removing it must not touch the entries of the others.
    Listener stranger{&trace, "x"};
    ec()->RemoveEventListener(ev, Cb(stranger));
    ec()->RemoveEventListener(ev, Cb(a));
    ec()->RemoveEventListener(ev, Cb(b));
    ec()->EventTrigger(ev);
    EXPECT_TRUE(trace.empty());
    EXPECT_TRUE(ec()->HasRecord(ev));  // empty, but kept

    ec()->AddEventListener(ev, Cb(b));  // the old record takes it
    ec()->EventTrigger(ev);
    EXPECT_EQ(trace, (std::vector<std::string>{"b"}));
}

TEST_F(EventCenterTest, ClearAndClaerDropRecords) {
    Listener a{&trace, "a"}, b{&trace, "b"};
    ec()->AddEventListener(E::E_Enemy_Defeated, Cb(a));
    ec()->AddEventListener(E::E_Rebuild_Completed, Cb(b));
    // Drops the record of this one event; the raise of E_Rebuild_Completed below still reaches
    // "b".
    ec()->Claer(E::E_Enemy_Defeated);
    EXPECT_FALSE(ec()->HasRecord(E::E_Enemy_Defeated));
    ec()->EventTrigger(E::E_Enemy_Defeated);
    ec()->EventTrigger(E::E_Rebuild_Completed);
    EXPECT_EQ(trace, (std::vector<std::string>{"b"}));

    ec()->Clear();
    ec()->EventTrigger(E::E_Rebuild_Completed);
    EXPECT_EQ(trace, (std::vector<std::string>{"b"}));
    EXPECT_FALSE(ec()->HasRecord(E::E_Rebuild_Completed));
}

// Payload listeners keep what they heard and where it lived.
struct PayloadHearer {
    // Kept for comparison, never dereferenced: a payload may be a temporary that is gone once the
    // raise returns.
    std::vector<const void*> addresses;
    std::vector<float> values;
    std::vector<std::pair<int32_t, float>> pairs;
    void OnEffect(const BattleEffectData& d) {
        addresses.push_back(&d);
        values.push_back(d.value);
    }
    void OnPrice(const std::pair<int32_t, float>& p) { pairs.push_back(p); }
    void OnFloat(const float& f) { values.push_back(f); }
    // Writes a value that no payload here carries, so a call that should have been refused shows
    // up in values.
    void OnBool(const bool&) { values.push_back(-1); }
    // Reads the second entry as a float: 0.25 for the list {3, 0.25, false, true} raised below.
    void OnList(const TaggedValueList& l) { values.push_back(std::get<float>(l.at(1))); }
};

TEST_F(EventCenterTest, EveryListenerOfARaiseGetsTheSamePayloadObject) {
    PayloadHearer one, two;
    ec()->AddEventListener(E::E_Battle_Miss_Triggered, &one, &PayloadHearer::OnEffect);
    ec()->AddEventListener(E::E_Battle_Miss_Triggered, &two, &PayloadHearer::OnEffect);
    // A named object, so that its address can be compared with what the listeners saw; equal
    // addresses mean that the payload was not copied on the way.
    const BattleEffectData miss(1, 0.0f, engine::Vec3{3, 4, 0});
    ec()->EventTrigger(E::E_Battle_Miss_Triggered, miss);
    ASSERT_EQ(one.addresses.size(), 1u);
    ASSERT_EQ(two.addresses.size(), 1u);
    EXPECT_EQ(one.addresses[0], &miss);
    EXPECT_EQ(two.addresses[0], &miss);

    ec()->AddEventListener(E::E_FashionDesignPrice_Updated, &one, &PayloadHearer::OnPrice);
    ec()->EventTrigger(E::E_FashionDesignPrice_Updated, std::pair<int32_t, float>{12, 35.5f});
    EXPECT_EQ(one.pairs, (std::vector<std::pair<int32_t, float>>{{12, 35.5f}}));

    ec()->AddEventListener(E::E_Production_Progress_Updated, &two, &PayloadHearer::OnList);
    ec()->EventTrigger(E::E_Production_Progress_Updated, TaggedValueList{int32_t{3}, 0.25f, false, true});
    // The last entry, because OnEffect has already put one into values.
    EXPECT_EQ(two.values.back(), 0.25f);

    // The shorthand and an explicitly made callback are the same listener.
    ec()->RemoveEventListener<BattleEffectData>(
        E::E_Battle_Miss_Triggered, engine::Callback<const BattleEffectData&>::Make(&one, &PayloadHearer::OnEffect));
    ec()->EventTrigger(E::E_Battle_Miss_Triggered, miss);
    // The counts differ because the removal took out one listener of the event and left the other
    // registered.
    EXPECT_EQ(one.addresses.size(), 1u);
    EXPECT_EQ(two.addresses.size(), 2u);
}

// Kinds are matched exactly, without conversion: 0.5 is a double and is refused by the event that
// accepts 0.75f. Each refused call logs one error and leaves the listeners as they were.
TEST_F(EventCenterTest, AnotherPayloadKindThanTheEventsIsLoggedAndHasNoEffect) {
    PayloadHearer hearer;
    Listener plain{&trace, "plain"};
    ec()->AddEventListener(E::E_SceneLoadChange, &hearer, &PayloadHearer::OnFloat);
    ec()->AddEventListener(E::E_Materials_Updated, Cb(plain));

    struct Case {
        const char* name;
        std::function<void()> call;
    };
    const std::vector<Case> cases = {
        {"raise a float event with a double", [&] { ec()->EventTrigger(E::E_SceneLoadChange, 0.5); }},
        {"raise a float event without payload", [&] { ec()->EventTrigger(E::E_SceneLoadChange); }},
        {"raise an event without payload with one", [&] { ec()->EventTrigger(E::E_Materials_Updated, true); }},
        {"raise a skill event with an effect record",
         [&] { ec()->EventTrigger(E::E_Skill_Activated, BattleEffectData(0)); }},
        {"add a bool listener to a float event",
         [&] { ec()->AddEventListener(E::E_SceneLoadChange, &hearer, &PayloadHearer::OnBool); }},
        {"add a plain listener to a float event",
         [&] { ec()->AddEventListener(E::E_SceneLoadChange, Cb(plain)); }},
        {"remove a float listener from an event without payload",
         [&] { ec()->RemoveEventListener(E::E_Materials_Updated, &hearer, &PayloadHearer::OnFloat); }},
        {"first listener of the wrong kind makes no record",
         [&] { ec()->AddEventListener(E::E_Welfare_Updated, &hearer, &PayloadHearer::OnFloat); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each case, so the count of one belongs to this call alone.
        engine::LogCapture log;
        c.call();
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[EventCenter]"));
    }
    EXPECT_TRUE(hearer.values.empty());
    EXPECT_TRUE(trace.empty());
    // The event had no record before the refused add, so its payload kind is known to the centre
    // and not taken from the first listener.
    EXPECT_FALSE(ec()->HasRecord(E::E_Welfare_Updated));

    // The listeners registered rightly are still there, once each.
    ec()->EventTrigger(E::E_SceneLoadChange, 0.75f);
    ec()->EventTrigger(E::E_Materials_Updated);
    EXPECT_EQ(hearer.values, (std::vector<float>{0.75f}));
    EXPECT_EQ(trace, (std::vector<std::string>{"plain"}));
}

// A component listener, so that it can be destroyed in the middle of a raise.
class Panel : public engine::Component {
public:
    std::vector<std::string>* trace = nullptr;
    std::string label;
    std::function<void()> action{};
    void On() {
        // Written before the action runs, so in a nested raise the raiser's label comes before
        // those of the listeners it sets off.
        trace->push_back(label);
        if (action) action();
    }
};

// Destroying differs from removing: a listener removed during a raise is still called by that
// raise, but one whose object was destroyed is skipped.
TEST_F(EventCenterTest, NestedRaiseRunsWhollyAndAListenerDestroyedMeanwhileIsSkipped) {
    auto make = [&](const char* label) {
        auto* p = engine::GameObject::Create(label)->AddComponent<Panel>();
        p->trace = &trace;
        p->label = label;
        return p;
    };
    Panel* raiser = make("raiser");
    Panel* doomed = make("doomed");
    Panel* killer = make("killer");
    Panel* after = make("after");
    // The raiser's handler raises another event, whose hearer destroys the
    // panel that comes after the raiser in the outer raise.
    raiser->action = [&] { ec()->EventTrigger(E::E_SystemUnlock_Updated); };
    // Runs inside the raiser's handler, when the outer raise has called the raiser and would come
    // to the doomed panel next.
    killer->action = [&] { engine::Destroy(doomed->gameObject()); };
    ec()->AddEventListener(E::E_GuideTaskData_Updated, raiser, &Panel::On);
    ec()->AddEventListener(E::E_GuideTaskData_Updated, doomed, &Panel::On);
    ec()->AddEventListener(E::E_GuideTaskData_Updated, after, &Panel::On);
    ec()->AddEventListener(E::E_SystemUnlock_Updated, killer, &Panel::On);

    ec()->EventTrigger(E::E_GuideTaskData_Updated);
    EXPECT_EQ(trace, (std::vector<std::string>{"raiser", "killer", "after"}));

    Frames(1);  // the doomed panel is freed; later raises must not reach it
    trace.clear();
    // Without this the raiser would set off the killer again, which would then use the freed panel
    // through its doomed pointer.
    raiser->action = nullptr;
    ec()->EventTrigger(E::E_GuideTaskData_Updated);
    EXPECT_EQ(trace, (std::vector<std::string>{"raiser", "after"}));
    // Three listeners were added; the entry of the destroyed panel no longer counts.
    EXPECT_EQ(ec()->ListenerCount(E::E_GuideTaskData_Updated), 2u);
}

}  // namespace
