#pragma once

// Runs its action when it goes, also when a step before it failed or threw:
//   const TFinally restore{[&] { ... }};
template <class F> struct TFinally {
    F f;
    ~TFinally() { f(); }
};
template <class F> TFinally(F) -> TFinally<F>;
