#pragma once

#include <functional>

// A logout, `systemctl --user stop` or a closed terminal asks the program to end
// with SIGTERM or SIGHUP. From the first call on, such a request no longer ends
// the process at once: `requested` runs on the event loop instead, so that the
// program can end as its own Exit does; if it has not ended 2 s after the first
// request, it is ended then (status 1), whatever holds it up. Returns false when the signals could
// not be taken over (they then keep their default action).
bool OnTerminationRequest(std::function<void()> requested);
