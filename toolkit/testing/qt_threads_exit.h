#pragma once

namespace toolkit {

// A thread Qt started (its D-Bus connection thread, a thread pool's threads)
// frees its thread data in its own exit hooks, after Qt's clean-up at exit has
// joined it. LeakSanitizer checks right after that clean-up: when the thread
// is slow to end, as on a loaded machine, it reports the data as lost though
// it is freed a moment later. Called first thing in main, this makes the
// process wait at exit, after Qt's clean-up and before the check, until those
// threads are gone (two seconds at most). Under LeakSanitizer only.
void waitAtExitForQtsThreads();

}  // namespace toolkit
