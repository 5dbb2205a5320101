/*
 * Checks that Outcome carries either a value or a refusal with its reason and exit status, and
 * that a move-only value can be taken out of it. half supplies both cases: it refuses odd numbers
 * with a reason naming them, and otherwise returns n / 2.
 */
#include "common/outcome.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

using orolune::Outcome;

Outcome<int> half(int n) {
    if (n % 2 != 0) {
        return orolune::refuse("odd: " + std::to_string(n));
    }
    return n / 2;
}

TEST(Outcome, CarriesTheValueOrTheReasonAndItsExitStatus) {
    const Outcome<int> even = half(8);
    ASSERT_TRUE(even.done());
    EXPECT_EQ(*even, 4);
    EXPECT_EQ(even.exitStatus(), orolune::kExitDone);

    const Outcome<int> odd = half(7);
    ASSERT_FALSE(odd);
    EXPECT_EQ(odd.reason(), "odd: 7");
    EXPECT_EQ(odd.exitStatus(), orolune::kExitRefused);

    // An explicit exit status given to refuse replaces the default kExitRefused.
    const Outcome<void> bad = orolune::refuse("no such option", orolune::kExitBadArguments);
    EXPECT_FALSE(bad.done());
    EXPECT_EQ(bad.exitStatus(), orolune::kExitBadArguments);
    EXPECT_TRUE(orolune::done().done());
    EXPECT_EQ(orolune::done().exitStatus(), orolune::kExitDone);
}

TEST(Outcome, MovesAValueThatCannotBeCopied) {
    Outcome<std::unique_ptr<int>> made(std::make_unique<int>(5));
    // value() on an rvalue Outcome hands the unique_ptr over by move.
    std::unique_ptr<int> taken = std::move(made).value();
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(*taken, 5);
}

}  // namespace
