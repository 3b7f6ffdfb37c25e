// Tween timelines under the manual clock: each row builds tweens, then the
// clock is stepped in frames of 0.05 s and values are read at given times.
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiObject.h"
#include "support/TestSupport.h"

using namespace engine;

namespace {

// Length of one frame in seconds. Sample times are multiples of it, so each falls on a whole
// frame.
constexpr float kDt = 0.05f;
// Marks a value as "do not check" or "not given". NaN is unequal even to itself, so it has to be
// tested with std::isnan and not with ==.
constexpr float kNone = std::numeric_limits<float>::quiet_NaN();

// The state of one row while it plays. The tweens and callbacks keep its address, so it must not
// be copied or moved once the row has been built.
struct Ctx {
    float x = 0, y = 0;
    std::vector<std::string> events;
    // Kept by rows whose callbacks or samples act on the tween later.
    TweenPtr tween;
    GameObject* go = nullptr;
    // Reads the value under test (x by default).
    std::function<float()> read;
    // Returns a callback that holds its own copy of the text and adds it to the events when it
    // runs, not when it is made.
    std::function<void()> Log(std::string what) {
        return [this, what] { events.push_back(what); };
    }
    // The value is reached through a getter and a setter, so the tween can read its start value
    // when it begins to play and not when it is made. The rows on delays and on chained sequences
    // depend on this.
    TweenerPtr ToX(float end, float duration) {
        return Tweens::To([this] { return x; }, [this](float v) { x = v; }, end, duration);
    }
    TweenerPtr ToY(float end, float duration) {
        return Tweens::To([this] { return y; }, [this](float v) { y = v; }, end, duration);
    }
};

// Runs a function in its first update (a tween made mid-frame, before the tween phase).
class Spawner : public Component {
public:
    std::function<void()> onUpdate;

protected:
    void Update() override {
        // The function is moved to a local and the member cleared before the call, so it runs
        // once, and it could set a new one for the next update without losing it. The explicit
        // clear is needed because a moved-from std::function is in an unspecified state.
        if (auto f = std::move(onUpdate)) {
            onUpdate = nullptr;
            f();
        }
    }
};

// One reading, with t in seconds since the row was built. Samples must be listed in rising time,
// because the clock only steps forward. An x or y left out is not checked.
struct Sample {
    float t;
    float x = kNone;
    float y = kNone;
    std::function<void(Ctx&)> then = nullptr;  // runs after the check
};

// One test case. The events are the full expected log in order, so an empty list means that no
// callback may have logged anything.
struct Row {
    std::string name;
    std::function<void(Ctx&)> build;
    std::vector<Sample> samples;
    std::vector<std::string> events;
    float timeScale = 1;
};

// Checks a 0 to 10 tween of one second at half time and at its end. Without an overshoot the
// one-argument SetEase() is called, so the ease's own default applies. With OutBack and 1.8 the
// half-time value is 10 * (1 + 0.25 * (1.8 - 2.8 * 0.5)) = 11.
Row EaseRow(std::string name, Ease ease, float expectedAtHalf, float overshoot = kNone) {
    return {"Ease" + name,
            [=](Ctx& c) {
                auto t = c.ToX(10, 1);
                if (std::isnan(overshoot)) t->SetEase(ease);
                else t->SetEase(ease, overshoot);
            },
            {{0.5f, expectedAtHalf}, {1.0f, 10}},
            {}};
}

// Rows are grouped by subject: eases, then delays, loops and time scale, then sequences, killing
// and completing, destroyed targets, and finally transforms and UI. Nothing is tweened while the
// table is made; that happens when a test calls the row's build function.
std::vector<Row> Rows() {
    std::vector<Row> rows = {
        EaseRow("Linear", Ease::Linear, 5),
        EaseRow("InQuad", Ease::InQuad, 2.5f),
        EaseRow("OutQuad", Ease::OutQuad, 7.5f),
        EaseRow("InOutQuad", Ease::InOutQuad, 5),
        EaseRow("InCubic", Ease::InCubic, 1.25f),
        EaseRow("OutCubic", Ease::OutCubic, 8.75f),
        EaseRow("InSine", Ease::InSine, 10 * (1 - std::cos(3.14159265f / 4))),
        EaseRow("OutSine", Ease::OutSine, 10 * std::sin(3.14159265f / 4)),
        EaseRow("InBack", Ease::InBack, -0.876975f),
        EaseRow("OutBack", Ease::OutBack, 10.876975f),
        EaseRow("OutBackOvershoot", Ease::OutBack, 11.0f, 1.8f),
        EaseRow("OutBounce", Ease::OutBounce, 7.65625f),
        EaseRow("InBounce", Ease::InBounce, 2.34375f),
        EaseRow("OutElastic", Ease::OutElastic, 10.15625f),
        EaseRow("InElastic", Ease::InElastic, -0.15625f),
        {"InOutQuadQuarter", [](Ctx& c) { c.ToX(10, 1)->SetEase(Ease::InOutQuad); }, {{0.25f, 1.25f}, {0.75f, 8.75f}}, {}},
        {"InOutCubicQuarter", [](Ctx& c) { c.ToX(10, 1)->SetEase(Ease::InOutCubic); }, {{0.25f, 0.625f}}, {}},
        {"DefaultEaseIsOutQuad", [](Ctx& c) { c.ToX(10, 1); }, {{0.5f, 7.5f}}, {}},
        {"DefaultEaseChanged",
         [](Ctx& c) {
             // Set before the tween is made, which then gets no ease of its own: 5 at half time
             // and not the 7.5 of OutQuad.
             Tweens::SetDefaultEase(Ease::Linear);
             c.ToX(10, 1);
         },
         {{0.5f, 5}},
         {}},

        {"CompletesOnceThenKilled",
         [](Ctx& c) { c.ToX(10, 1)->SetEase(Ease::Linear)->OnComplete(c.Log("complete"))->OnKill(c.Log("kill")); },
         {{0.25f, 2.5f}, {1.0f, 10}, {1.5f, 10}},
         {"complete", "kill"}},
        {"DelayReadsStartWhenOver",
         [](Ctx& c) {
             // The sample at 0.25 s changes x to 4 while the delay still runs. The tween starts at
             // 0.5 s from that 4, so at 1.0 s it is half way to 12, at 8. A start value read at
             // creation would give 7.
             c.x = 2;
             c.ToX(12, 1)->SetEase(Ease::Linear)->SetDelay(0.5f);
         },
         {{0.25f, 2, kNone, [](Ctx& c) { c.x = 4; }}, {1.0f, 8}, {1.5f, 12}},
         {}},
        {"YoyoLoops",
         [](Ctx& c) { c.ToX(10, 1)->SetEase(Ease::Linear)->SetLoops(3, LoopType::Yoyo)->OnComplete(c.Log("complete")); },
         {{0.5f, 5}, {1.0f, 10}, {1.25f, 7.5f}, {2.0f, 0}, {2.5f, 5}, {3.0f, 10}, {3.5f, 10}},
         {"complete"}},
        {"YoyoEaseMirrorsBack",
         [](Ctx& c) { c.ToX(10, 1)->SetEase(Ease::InQuad)->SetLoops(2, LoopType::Yoyo); },
         {{0.5f, 2.5f}, {1.5f, 2.5f}, {2.0f, 0}},
         {}},
        {"RestartLoops",
         [](Ctx& c) { c.ToX(10, 1)->SetEase(Ease::Linear)->SetLoops(2)->OnComplete(c.Log("complete")); },
         {{0.5f, 5}, {1.5f, 5}, {2.0f, 10}},
         {"complete"}},
        {"IncrementalLoops",
         [](Ctx& c) { c.ToX(10, 1)->SetEase(Ease::Linear)->SetLoops(3, LoopType::Incremental); },
         {{0.5f, 5}, {1.5f, 15}, {3.0f, 30}},
         {}},
        {"EndlessYoyoNeverCompletes",
         [](Ctx& c) {
             // Endless loops. At 10.5 s the eleventh pass runs forward and is at 5; at 11.25 s the
             // twelfth runs back from 10 and is at 7.5.
             c.ToX(10, 1)->SetEase(Ease::Linear)->SetLoops(-1, LoopType::Yoyo)->OnComplete(c.Log("complete"));
         },
         {{10.5f, 5}, {11.25f, 7.5f}},
         {}},
        {"RelativeEnd",
         [](Ctx& c) {
             // The end is an offset from the start: 3 + 10 = 13, with 8 half way.
             c.x = 3;
             c.ToX(10, 1)->SetEase(Ease::Linear)->SetRelative();
         },
         {{0.5f, 8}, {1.0f, 13}},
         {}},
        {"UnscaledPlaysAtTimeScaleZero",
         [](Ctx& c) {
             // With time stopped only the tween set to unscaled time moves; y stays at 0.
             Time::SetTimeScale(0);
             c.ToX(10, 1)->SetEase(Ease::Linear)->SetUpdate(true);
             c.ToY(10, 1)->SetEase(Ease::Linear);
         },
         {{0.5f, 5, 0}, {1.0f, 10, 0}},
         {}},
        {"ScaledFollowsTimeScale",
         [](Ctx& c) {
             // One second of clock time is half a second for the tween, so it reads 5 at 1.0 s and
             // ends at 2.0 s.
             Time::SetTimeScale(0.5f);
             c.ToX(10, 1)->SetEase(Ease::Linear);
         },
         {{1.0f, 5}, {2.0f, 10}},
         {}},

        {"SequenceOffsets",
         [](Ctx& c) {
             // Before the shift, x runs from 0 to 1 s, y from 0 to 0.5 s, the inserted tween from
             // 2 to 3 s, and the interval ends at 3.5 s. The prepended interval moves all of it by
             // 0.5 s, so the callback and the completion fall at 4.0 s. The sample at 1.0 s is
             // therefore at 0.5 s of the original plan, with x at 5 and y done.
             auto s = Tweens::NewSequence();
             s->Append(c.ToX(10, 1)->SetEase(Ease::Linear))
                 ->Join(c.ToY(4, 0.5f)->SetEase(Ease::Linear))
                 ->Insert(2.0f, c.ToX(20, 1)->SetEase(Ease::Linear))
                 ->AppendInterval(0.5f)
                 ->PrependInterval(0.5f)
                 ->AppendCallback(c.Log("callback"))
                 ->OnComplete(c.Log("complete"))
                 ->OnKill(c.Log("kill"));
         },
         // The tween inserted at 2 s (2.5 s after the prepended interval)
         // starts from where the first one ended.
         {{0.25f, 0, 0}, {1.0f, 5, 4}, {2.0f, 10, 4}, {3.0f, 15}, {3.5f, 20}, {3.95f, 20}, {4.0f, 20}},
         {"callback", "complete", "kill"}},
        {"SequenceChainsStartValues",
         [](Ctx& c) {
             // Each tween starts where the one before it ended: 10 to 4 is at 7 half way, and 4 to
             // 6 is at 5.
             auto s = Tweens::NewSequence();
             s->Append(c.ToX(10, 0.5f)->SetEase(Ease::Linear))
                 ->Append(c.ToX(4, 0.5f)->SetEase(Ease::Linear))
                 ->Append(c.ToX(6, 0.5f)->SetEase(Ease::Linear));
         },
         {{0.75f, 7}, {1.25f, 5}, {1.5f, 6}},
         {}},
        {"SequenceYoyoLoops",
         [](Ctx& c) {
             // The callback sits at the turning point. It is logged on the way there and not a
             // second time on the way back.
             auto s = Tweens::NewSequence();
             s->Append(c.ToX(10, 1)->SetEase(Ease::Linear))
                 ->AppendCallback(c.Log("callback"))
                 ->SetLoops(2, LoopType::Yoyo)
                 ->OnComplete(c.Log("complete"));
         },
         {{0.5f, 5}, {1.5f, 5}, {2.0f, 0}},
         {"callback", "complete"}},
        {"SequenceRestartReplaysFromStart",
         [](Ctx& c) {
             // The callback at time 0 belongs to each pass, so two loops log it twice.
             auto s = Tweens::NewSequence();
             s->AppendCallback(c.Log("start"))->Append(c.ToX(10, 1)->SetEase(Ease::Linear))->SetLoops(2);
         },
         {{0.5f, 5}, {1.5f, 5}, {2.0f, 10}},
         {"start", "start"}},
        {"SequenceEaseBendsWholeTimeline",
         [](Ctx& c) {
             auto s = Tweens::NewSequence();
             s->Append(c.ToX(10, 0.5f)->SetEase(Ease::Linear))
                 ->Append(c.ToY(10, 0.5f)->SetEase(Ease::Linear))
                 ->SetEase(Ease::InQuad);
         },
         // InQuad at 0.5 of 1 s: the playhead is at 0.25 s.
         {{0.5f, 5, 0}, {1.0f, 10, 10}},
         {}},
        {"SequenceDelayAndUnscaled",
         [](Ctx& c) {
             // The unscaled setting is made on the sequence, and the tween inside follows it. The
             // delay also runs in unscaled time: x is still 0 at 0.5 s and reaches 5 at 1.0 s.
             Time::SetTimeScale(0);
             auto s = Tweens::NewSequence();
             s->Append(c.ToX(10, 1)->SetEase(Ease::Linear))->SetDelay(0.5f)->SetUpdate(true);
         },
         {{0.5f, 0}, {1.0f, 5}, {1.5f, 10}},
         {}},
        {"MadeByCallbackStartsNextFrame",
         [](Ctx& c) {
             // The second tween is made during the frame at 1.0 s and must not move in that same
             // frame. Half a second later it is at 15; one frame too many would give 15.5.
             c.ToX(10, 1)->SetEase(Ease::Linear)->OnComplete([&c] { c.ToX(20, 1)->SetEase(Ease::Linear); });
         },
         {{1.0f, 10}, {1.5f, 15}, {2.0f, 20}},
         {}},

        {"MadeInUpdateStartsNextFrame",
         [](Ctx& c) {
             c.go = GameObject::Create("Spawner");
             c.go->AddComponent<Spawner>()->onUpdate = [&c] { c.ToX(10, 1)->SetEase(Ease::Linear); };
         },
         // Made in frame 1, advanced from frame 2 on: 9 frames by 0.5 s.
         {{0.5f, 4.5f}},
         {}},

        {"KillById",
         [](Ctx& c) {
             c.ToX(10, 1)->SetEase(Ease::Linear)->SetId("bob")->OnKill(c.Log("kill bob"));
             c.ToY(10, 1)->SetEase(Ease::Linear)->SetId(7)->OnKill(c.Log("kill 7"));
         },
         {{0.5f, 5, 5,
           [](Ctx& c) {
               EXPECT_EQ(Tweens::Kill("7"), 0);  // a string id never matches an int id
               // Kill() returns how many tweens it ended, and OnKill runs inside the call, so
               // "kill bob" is logged before "killed". The tween with id 7 plays on and logs its
               // kill when it finishes at 1.0 s.
               EXPECT_EQ(Tweens::Kill("bob"), 1);
               EXPECT_FALSE(Tweens::IsTweening("bob"));
               EXPECT_TRUE(Tweens::IsTweening(7));
               c.events.push_back("killed");
           }},
          {1.0f, 5, 10}},
         {"kill bob", "killed", "kill 7"}},
        {"KillWithCompleteJumpsToEnd",
         [](Ctx& c) {
             // Killing with completion at 0.5 s sets x to 10 at once and runs the completion
             // callback before the kill callback, each a single time.
             c.ToX(10, 1)->SetEase(Ease::Linear)->SetId(1)->OnComplete(c.Log("complete"))->OnKill(c.Log("kill"));
         },
         {{0.5f, 5, kNone, [](Ctx&) { Tweens::Kill(1, true); }}, {1.0f, 10}},
         {"complete", "kill"}},
        {"CompleteSequenceStartsEachTween",
         [](Ctx& c) {
             // Completing at 0.25 s has to play the tweens that have not started yet as well, so x
             // ends at the second one's 20 and not at 10.
             auto s = Tweens::NewSequence();
             s->Append(c.ToX(10, 1)->SetEase(Ease::Linear))
                 ->Append(c.ToX(20, 1)->SetEase(Ease::Linear))
                 ->SetId("seq")
                 ->OnComplete(c.Log("complete"));
         },
         {{0.25f, 2.5f, kNone, [](Ctx&) { EXPECT_EQ(Tweens::Complete("seq"), 1); }}, {0.5f, 20}},
         {"complete"}},
        {"CompleteOfEndlessLoopsDoesNothing",
         [](Ctx& c) { c.ToX(10, 1)->SetEase(Ease::Linear)->SetLoops(-1)->SetId(2)->OnComplete(c.Log("complete")); },
         {{0.5f, 5, kNone, [](Ctx&) { Tweens::Complete(2); }}, {0.75f, 7.5f}},
         {}},
        {"OnCompleteKillsItsOwnTween",
         [](Ctx& c) {
             c.tween = c.ToX(10, 1)
                           ->SetEase(Ease::Linear)
                           ->SetAutoKill(true)
                           ->OnComplete([&c] {
                               // Calls made from inside the callbacks must not start them again.
                               // Whatever the mix of Kill() and Kill(true), and with automatic
                               // killing on top, one "complete" and one "kill" are logged.
                               c.events.push_back("complete");
                               c.tween->Kill();
                               c.tween->Kill(true);
                           })
                           ->OnKill([&c] {
                               c.events.push_back("kill");
                               c.tween->Kill();
                           });
         },
         {{1.0f, 10}, {1.5f, 10}},
         {"complete", "kill"}},
        {"SequenceCallbackKillsItsSequence",
         [](Ctx& c) {
             auto s = Tweens::NewSequence();
             c.tween = s;
             s->Append(c.ToX(10, 1)->SetEase(Ease::Linear))
                 ->AppendCallback([&c] {
                     c.events.push_back("callback");
                     // Ends the sequence from within its own timeline. The tween after the
                     // callback never starts, so x stays at 10, and the completion callback does
                     // not run.
                     c.tween->Kill();
                 })
                 ->Append(c.ToX(20, 1)->SetEase(Ease::Linear))
                 ->OnComplete(c.Log("complete"))
                 ->OnKill(c.Log("kill"));
         },
         {{1.0f, 10}, {1.5f, 10}},
         {"callback", "kill"}},
        {"SequenceCallbackCompletesItsSequence",
         [](Ctx& c) {
             auto s = Tweens::NewSequence();
             c.tween = s;
             s->Append(c.ToX(10, 1)->SetEase(Ease::Linear))
                 ->AppendCallback([&c] {
                     c.events.push_back("callback");
                     // Completes the sequence while it is in the middle of a callback. The rest is
                     // played to its end at once, so x is already 20 at 1.0 s, and the callback is
                     // not entered a second time.
                     c.tween->Kill(true);
                 })
                 ->Append(c.ToX(20, 1)->SetEase(Ease::Linear))
                 ->OnComplete(c.Log("complete"))
                 ->OnKill(c.Log("kill"));
         },
         {{1.0f, 20}, {1.5f, 20}},
         {"callback", "complete", "kill"}},
        {"NonAutoKillStaysActiveAtEnd",
         [](Ctx& c) {
             c.tween = c.ToX(10, 1)->SetEase(Ease::Linear)->SetAutoKill(false)->OnKill(c.Log("kill"));
         },
         {{1.5f, 10, kNone,
           [](Ctx& c) {
               // Without automatic killing the handle stays usable past the end, and no kill is
               // logged because none has taken place.
               EXPECT_TRUE(c.tween->IsActive());
               EXPECT_TRUE(c.tween->IsComplete());
           }}},
         {}},

        {"DestroyedTargetDropsTweenSilently",
         [](Ctx& c) {
             c.go = GameObject::Create("Mover");
             Transform* tr = c.go->transform();
             // The object is destroyed half way through, so the reader checks this reference and
             // returns -1 once it is gone. A plain pointer would dangle here.
             Ref<Transform> ref(tr);
             c.read = [ref] { return ref ? ref->localPosition().x : -1.0f; };
             TweenLocalMoveX(tr, 10, 1)->SetEase(Ease::Linear)->OnComplete(c.Log("complete"))->OnKill(c.Log("kill"));
             auto s = Tweens::NewSequence();
             // The sequence has to vanish together with the target of the tween inside it. None of
             // the four callbacks may run, which the empty event list checks.
             s->Append(TweenScale(tr, 2, 1))->AppendCallback(c.Log("callback"))->OnKill(c.Log("sequence kill"));
         },
         {{0.5f, 5, kNone, [](Ctx& c) { Destroy(c.go); }},
          {1.5f, -1, kNone, [](Ctx&) { EXPECT_EQ(Tweens::ActiveCount(), 0u); }}},
         {}},
        {"KillByTargetReachesSequencesAndComponents",
         [](Ctx& c) {
             c.go = GameObject::Create("Mover");
             Transform* tr = c.go->transform();
             c.read = [tr] { return tr->localPosition().x; };
             TweenLocalMoveX(tr, 10, 1)->SetEase(Ease::Linear)->OnKill(c.Log("kill move"));
             auto s = Tweens::NewSequence();
             // Only the joined scale tween acts on the object, yet it brings down the whole
             // sequence, which counts once. Together with the move that makes the 2 returned by
             // KillTarget(), which is given the game object although the tweens were made on its
             // transform.
             s->Append(c.ToY(10, 1))->Join(TweenScale(tr, 2, 1))->OnKill(c.Log("kill sequence"));
         },
         {{0.5f, 5, kNone, [](Ctx& c) { EXPECT_EQ(Tweens::KillTarget(c.go), 2); }}, {1.0f, 5}},
         {"kill move", "kill sequence"}},

        {"RotateZShortestPath",
         [](Ctx& c) {
             c.go = GameObject::Create("Dial");
             Transform* tr = c.go->transform();
             // From 350 to 10 degrees the short way is 20 degrees across zero, so half way is 0.
             // The long way round would pass through 180.
             tr->SetLocalEulerAngles({0, 0, 350});
             c.read = [tr] { return tr->localEulerAngles().z; };
             TweenRotateZ(tr, 10, 1)->SetEase(Ease::Linear);
         },
         {{0.5f, 0}, {1.0f, 10}},
         {}},
        {"RotateYByBeyondFullTurn",
         [](Ctx& c) {
             c.go = GameObject::Create("Coin");
             Transform* tr = c.go->transform();
             // A turn by an amount is neither shortened nor wrapped: 30 + 540 / 2 = 300 half way,
             // and 570 at the end.
             tr->SetLocalEulerAngles({0, 30, 0});
             c.read = [tr] { return tr->localEulerAngles().y; };
             TweenRotateYBy(tr, 540, 1)->SetEase(Ease::Linear);
         },
         {{0.5f, 300}, {1.0f, 570}},
         {}},
        {"WorldMoveUnderScaledParent",
         [](Ctx& c) {
             c.go = GameObject::Create("Parent");
             // The target is a world position, but the child stores a local one. World 140 under a
             // parent at 100 with scale 2 is (140 - 100) / 2 = 20 locally.
             c.go->transform()->SetLocalScale({2, 2, 1});
             c.go->transform()->SetLocalPosition({100, 0, 0});
             Transform* child = GameObject::Create("Child", c.go)->transform();
             c.read = [child] { return child->localPosition().x; };
             TweenMove(child, {140, 0, 0}, 1)->SetEase(Ease::Linear);
         },
         {{0.5f, 10}, {1.0f, 20}},
         {}},
        {"ScalePerAxisKeepsOthers",
         [](Ctx& c) {
             c.go = GameObject::Create("Card");
             Transform* tr = c.go->transform();
             tr->SetLocalScale({1, 3, 1});
             // Packs two axes into one number: 300.5 means x at 0.5 and y still at 3, so a change
             // to y would show up in the hundreds.
             c.read = [tr] { return tr->localScale().x + 100 * tr->localScale().y; };
             TweenScaleX(tr, 0, 1)->SetEase(Ease::Linear);
         },
         {{0.5f, 300.5f}, {1.0f, 300}},
         {}},

        {"BadgeBobYoyoAndKillRestores",
         [](Ctx& c) {
             c.go = CreateUiObject("Badge", nullptr);
             auto* rt = static_cast<RectTransform*>(c.go->transform());
             rt->SetAnchoredPosition({40, 100});
             // Again two values in one: 40107.5 is x at 40 and y at 107.5.
             c.read = [rt] { return rt->anchoredPosition().y + 1000 * rt->anchoredPosition().x; };
             c.tween = TweenAnchorPosY(rt, 115, 0.8f)
                           ->SetEase(Ease::InOutQuad)
                           ->SetLoops(-1, LoopType::Yoyo)
                           ->OnKill([rt] { rt->SetAnchoredPosition({40, 100}); });
         },
         {{0.4f, 40107.5f}, {0.8f, 40115}, {1.2f, 40107.5f}, {1.6f, 40100}, {2.0f, 40107.5f, kNone,
                                                                               [](Ctx& c) { c.tween->Kill(); }},
          {2.1f, 40100}},
         {}},
        {"AnchorPosXYTogether",
         [](Ctx& c) {
             auto* rt = static_cast<RectTransform*>(CreateUiObject("Page", nullptr)->transform());
             rt->SetAnchoredPosition({2000, 0});
             // Sums both axes: half way through the first tween that is 1000 + 15. The delayed x
             // tween starts from the 0 reached by then, so at 2.5 s the sum is 500 + 30.
             c.read = [rt] { return rt->anchoredPosition().x + rt->anchoredPosition().y; };
             TweenAnchorPos(rt, {0, 30}, 1)->SetEase(Ease::Linear);
             TweenAnchorPosX(rt, 1000, 1)->SetEase(Ease::Linear)->SetDelay(2);
         },
         {{0.5f, 1015}, {1.0f, 30}, {2.5f, 530}, {3.0f, 1030}},
         {}},
        {"FadeCanvasGroupImageAndText",
         [](Ctx& c) {
             GameObject* panel = CreateUiObject("Panel", nullptr);
             auto* group = panel->AddComponent<CanvasGroup>();
             auto* image = CreateUiObject("Image", panel)->AddComponent<Image>();
             auto* text = CreateUiObject("Label", panel)->AddComponent<Text>();
             group->SetAlpha(0);
             text->SetColor({1, 0, 0, 1});
             Tweens::SetDefaultEase(Ease::Linear);
             c.read = [group] { return group->alpha(); };
             auto s = Tweens::NewSequence();
             s->Append(TweenFade(group, 1, 1))
                 ->Join(TweenFade(image, 0.5f, 1))
                 ->Join(TweenColor(text, {0, 0, 1, 0}, 1))
                 ->AppendCallback([&c, image, text] {
                     // Gives each channel its own decimal place, so a wrong one can be told from
                     // the sum. At the end image alpha is 0.5, blue 1, red 0 and text alpha 0,
                     // which makes 10.5.
                     c.y = image->alpha() + 10 * text->color().b + 100 * text->color().r + 1000 * text->alpha();
                 });
         },
         {{0.5f, 0.5f}, {1.0f, 1, 10.5f}},
         {}},
    };
    return rows;
}

// Each row runs as a test of its own, with a fresh fixture.
class TweenTimeline : public testsupport::EngineTest, public ::testing::WithParamInterface<Row> {};

TEST_P(TweenTimeline, ValuesAtTimes) {
    const Row& row = GetParam();
    Ctx c;
    row.build(c);
    int frame = 0;
    for (const Sample& s : row.samples) {
        // Rounded and not cut off, because a float division can land just below a whole number and
        // would then lose a frame. For example, 0.5 s is frame 10.
        int target = static_cast<int>(std::lround(s.t / kDt));
        while (frame < target) {
            Engine::Step(kDt);
            ++frame;
        }
        SCOPED_TRACE("at " + std::to_string(s.t) + " s");
        // A row may replace the reader for x. The y value is taken from the context in every row.
        float x = c.read ? c.read() : c.x;
        if (!std::isnan(s.x)) {
            EXPECT_NEAR(x, s.x, 1e-3f);
        }
        if (!std::isnan(s.y)) {
            EXPECT_NEAR(c.y, s.y, 1e-3f);
        }
        // Runs after the checks, so what it changes is seen from the next sample on.
        if (s.then) s.then(c);
    }
    // Compares order and number, so a callback that ran twice fails the row just like a missing
    // one.
    EXPECT_EQ(c.events, row.events);
}

// The row name becomes part of the test name, so it must be unique and consist of letters, digits
// and underscores only.
INSTANTIATE_TEST_SUITE_P(Rows, TweenTimeline, ::testing::ValuesIn(Rows()),
                         [](const ::testing::TestParamInfo<Row>& info) { return info.param.name; });

}  // namespace
