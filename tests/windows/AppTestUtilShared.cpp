// The application's test pieces (a main window in a folder of its own, scripts that answer
// modal dialogs) serve the window families' tests too.
#include "app/AppTestUtil.cpp"
