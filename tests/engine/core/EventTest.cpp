#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace {

struct Recorder {
    std::vector<std::string>* calls;
    std::string name;
    void OnValue(int v) { calls->push_back(name + std::to_string(v)); }
};

TEST(Event, HandlersRunInSubscriptionOrderAndRaiseWithoutHandlersIsSilent) {
    Engine::Event<int> event;
    event.Raise(1);
    std::vector<std::string> calls;
    Recorder a{&calls, "a"}, b{&calls, "b"};
    event.Subscribe(&b, &Recorder::OnValue);
    event.Subscribe(&a, &Recorder::OnValue);
    event.Raise(7);
    EXPECT_EQ(calls, (std::vector<std::string>{"b7", "a7"}));
    event.Unsubscribe(&b, &Recorder::OnValue);
    event.Raise(8);
    EXPECT_EQ(calls.back(), "a8");
    EXPECT_EQ(event.Count(), 1u);
}

TEST(Event, ChangesDuringARaiseTakeEffectFromTheNextRaise) {
    Engine::Event<> event;
    std::vector<std::string> calls;
    int owner1 = 0, owner2 = 0, owner3 = 0;
    // The owner's address is the key for unsubscribing, so plain ints will do.
    event.Subscribe(&owner1, [&] {
        calls.push_back("first");
        event.Unsubscribe(&owner2);                                 // removed: still called now
        event.Subscribe(&owner3, [&] { calls.push_back("added"); });  // added: next raise
    });
    event.Subscribe(&owner2, [&] { calls.push_back("second"); });
    event.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    calls.clear();
    // Without this, the first handler would run again and subscribe another "added".
    event.Unsubscribe(&owner1);
    event.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"added"}));
}

// A handler whose captured state is small enough to live inside the event's
// own list, and which subscribes enough handlers to make that list grow while
// it runs: what it reads after subscribing must still be its own state.
TEST(Event, AHandlerThatSubscribesDuringItsRaiseKeepsItsCapturedState) {
    struct Context {
        Engine::Event<int> event;
        std::vector<int> owners = std::vector<int>(64);
        std::vector<std::string> seen;
    } context;
    int owner = 0;
    context.event.Subscribe(&owner, [c = &context, word = std::string("kept")](int value) {
        for (int& added : c->owners) c->event.Subscribe(&added, [c](int v) { c->seen.push_back("added" + std::to_string(v)); });
        c->seen.push_back(word + std::to_string(value));
    });
    context.event.Raise(1);
    EXPECT_EQ(context.seen, (std::vector<std::string>{"kept1"}));
    EXPECT_EQ(context.event.Count(), 65u);

    context.seen.clear();
    context.event.Unsubscribe(&owner);
    context.event.Raise(2);
    EXPECT_EQ(context.seen, std::vector<std::string>(64, "added2"));
}

TEST(Event, AHandlerAddedDuringARaiseCanBeRemovedBeforeItIsFirstCalled) {
    Engine::Event<> event;
    int calls = 0, owner1 = 0, owner2 = 0;
    event.Subscribe(&owner1, [&] {
        event.Subscribe(&owner2, [&] { ++calls; });
        event.Unsubscribe(&owner2);
    });
    event.Raise();
    EXPECT_EQ(event.Count(), 1u);
    event.Unsubscribe(&owner1);
    event.Raise();
    EXPECT_EQ(calls, 0);
}

TEST(Event, ANestedRaiseSeesRemovalsMadeBeforeIt) {
    Engine::Event<int> event;
    std::vector<std::string> calls;
    int owner1 = 0, owner2 = 0;
    event.Subscribe(&owner1, [&](int depth) {
        calls.push_back("one" + std::to_string(depth));
        // The depth check stops endless recursion. The nested raise starts after owner2 is removed
        // and logs just "one1"; the outer raise began earlier and still logs "two0".
        if (depth == 0) {
            event.Unsubscribe(&owner2);
            event.Raise(1);
        }
    });
    event.Subscribe(&owner2, [&](int depth) { calls.push_back("two" + std::to_string(depth)); });
    event.Raise(0);
    EXPECT_EQ(calls, (std::vector<std::string>{"one0", "one1", "two0"}));
}

// The running handler removes itself, and then every handler: what it
// captured stays alive until it returns, and is let go of after the raise.
TEST(Event, AHandlerThatRemovesItselfOrAllKeepsItsStateUntilItReturns) {
    for (const bool all : {false, true}) {
        Engine::Event<> event;
        auto state = std::make_shared<std::string>("mine");
        const std::weak_ptr<std::string> watch = state;
        std::vector<std::string> seen;
        int owner = 0, other = 0;
        event.Subscribe(&owner, [&, state] {
            if (all)
                event.Clear();
            else
                event.Unsubscribe(&owner);
            seen.push_back(watch.expired() ? "freed" : *state);
        });
        event.Subscribe(&other, [&] { seen.push_back("other"); });
        state.reset();
        event.Raise();
        EXPECT_EQ(seen, (std::vector<std::string>{"mine", "other"})) << all;
        EXPECT_TRUE(watch.expired()) << "let go of after the raise";
        EXPECT_EQ(event.Count(), all ? 0u : 1u);
    }
}

}  // namespace

#include "engine/core/AuthoredEvent.h"

namespace {
TEST(AuthoredEvent, AListenerAddedWhileInvokingWaitsForTheNextInvoke) {
    Engine::AuthoredEvent event;
    int first = 0, added = 0;
    event.AddListener([&] {
        ++first;
        event.AddListener([&] { ++added; });
    });
    event.Invoke();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(added, 0);
    event.Invoke();
    EXPECT_EQ(added, 1);
}

// RemoveAllListeners from a running listener: that listener's captured state
// lives until it returns, the Invoke in progress still calls the others, an
// Invoke nested in it and every later one call none of them, and listeners
// added after the removal (content wired again) are the next Invoke's.
TEST(AuthoredEvent, RemovingAllWhileInvokingTakesEffectOnceTheInvokeEnds) {
    Engine::AuthoredEvent event;
    auto state = std::make_shared<std::string>("running");
    const std::weak_ptr<std::string> watch = state;
    std::vector<std::string> calls;
    event.AddListener([&, state] {
        event.RemoveAllListeners();
        EXPECT_EQ(event.ListenerCount(), 0u);
        event.Invoke();  // nested: the removed listeners are not called again
        calls.push_back(watch.expired() ? "freed" : *state);
        event.AddListener([&] { calls.push_back("wired again"); });
    });
    event.AddListener([&] { calls.push_back("second"); });
    state.reset();
    event.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"running", "second"}));
    EXPECT_TRUE(watch.expired()) << "let go of once the invoke ended";
    EXPECT_EQ(event.ListenerCount(), 1u);

    calls.clear();
    event.Invoke();
    EXPECT_EQ(calls, std::vector<std::string>{"wired again"});
}

TEST(AuthoredEvent, RemovingAllBetweenInvokesLetsGoAtOnce) {
    Engine::AuthoredEvent event;
    auto state = std::make_shared<int>(1);
    const std::weak_ptr<int> watch = state;
    int calls = 0;
    event.AddListener([&calls, state] { calls += *state; });
    state.reset();
    event.RemoveAllListeners();
    EXPECT_TRUE(watch.expired());
    event.Invoke();
    EXPECT_EQ(calls, 0);
}
}  // namespace
