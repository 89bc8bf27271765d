// The core tests' pieces (a global object of the test's own, recording receivers, a quote
// server peer) serve the window manager's request tests too.
#include "core/CoreTestUtil.cpp"
