#include <gtest/gtest.h>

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
    event.Subscribe(&owner1, [&] {
        calls.push_back("first");
        event.Unsubscribe(&owner2);                                 // removed: still called now
        event.Subscribe(&owner3, [&] { calls.push_back("added"); });  // added: next raise
    });
    event.Subscribe(&owner2, [&] { calls.push_back("second"); });
    event.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    calls.clear();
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
        if (depth == 0) {
            event.Unsubscribe(&owner2);
            event.Raise(1);
        }
    });
    event.Subscribe(&owner2, [&](int depth) { calls.push_back("two" + std::to_string(depth)); });
    event.Raise(0);
    EXPECT_EQ(calls, (std::vector<std::string>{"one0", "one1", "two0"}));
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
}  // namespace
