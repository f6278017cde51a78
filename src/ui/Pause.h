#pragma once

#include <utility>

namespace zarvo::ui {

// Lets the screen show a state for a moment while events keep running.
void Pause(int milliseconds);

// Runs a closing step however the scope is left.
template <typename F> class Finally {
public:
    explicit Finally(F f) : f_(std::move(f)) {}
    ~Finally() { f_(); }
    Finally(const Finally&) = delete;
    Finally& operator=(const Finally&) = delete;

private:
    F f_;
};

} // namespace zarvo::ui
