#pragma once

// While one lives (around making the application object), a failure to reach a
// display ends the program with one line on standard error and exit status 1,
// in place of the toolkit's message and an abort.
class DisplayRequired {
  public:
    DisplayRequired();
    ~DisplayRequired();
    DisplayRequired(const DisplayRequired&) = delete;
    DisplayRequired& operator=(const DisplayRequired&) = delete;
};

// Before the application object: when the X server Qt would connect to takes the
// connection and says nothing for 5 s, ends the program with one line on standard
// error and exit status 1, where Qt would wait without end.
void EndOnASilentX11Server();
