// The one way a step says no: it is done (with its value, if it has one), or
// it is refused with a one-line reason that names what was refused, and the
// exit status a command ends with for it. Steps that can fail return an
// `Outcome`; the caller shows the reason as it stands.
#pragma once

#include <string>
#include <type_traits>
#include <utility>
#include <variant>

namespace orolune {

// Exit statuses of Orolune's commands.
inline constexpr int kExitDone = 0;
inline constexpr int kExitRefused = 1;
inline constexpr int kExitBadArguments = 2;

struct Refusal {
    std::string reason;
    int exitStatus = kExitRefused;
};

inline Refusal refuse(std::string reason, int exitStatus = kExitRefused) {
    return Refusal{std::move(reason), exitStatus};
}

template <typename T = void>
class [[nodiscard]] Outcome {
public:
    Outcome(T value) : state_(std::in_place_index<0>, std::move(value)) {}
    Outcome(Refusal refusal) : state_(std::in_place_index<1>, std::move(refusal)) {}

    bool done() const { return state_.index() == 0; }
    explicit operator bool() const { return done(); }

    T& value() & { return std::get<0>(state_); }
    const T& value() const& { return std::get<0>(state_); }
    T&& value() && { return std::get<0>(std::move(state_)); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }
    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }

    const Refusal& refusal() const { return std::get<1>(state_); }
    const std::string& reason() const { return refusal().reason; }
    int exitStatus() const { return done() ? kExitDone : refusal().exitStatus; }

private:
    std::variant<T, Refusal> state_;
};

template <>
class [[nodiscard]] Outcome<void> {
public:
    Outcome() = default;
    Outcome(Refusal refusal) : refusal_(std::move(refusal)), done_(false) {}

    bool done() const { return done_; }
    explicit operator bool() const { return done_; }

    const Refusal& refusal() const { return refusal_; }
    const std::string& reason() const { return refusal_.reason; }
    int exitStatus() const { return done_ ? kExitDone : refusal_.exitStatus; }

private:
    Refusal refusal_;
    bool done_ = true;
};

// A done step with nothing to give.
inline Outcome<void> done() { return {}; }

}  // namespace orolune
