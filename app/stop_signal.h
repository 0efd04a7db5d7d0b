#pragma once
// Interrupt, terminate and hang-up (SIGINT, SIGTERM, SIGHUP) ask the run to stop, which then
// saves. The handlers do not restart the call they interrupt, so a write blocked on a stalled
// reader returns and the stop is seen; the stop also makes a descriptor readable, so a thread
// waiting for its output to drain can wait for the stop as well (program_output.h). A closed
// pipe and a file-size limit become failed writes the program reports, instead of killing it
// before it saves.

namespace app {

void InstallStopSignals();
// A stop signal has come.
[[nodiscard]] bool StopRequested() noexcept;
// Readable from the first stop signal on (and never drained); -1 before InstallStopSignals.
[[nodiscard]] int StopDescriptor() noexcept;

}  // namespace app
