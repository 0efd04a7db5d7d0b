#include "app/stop_signal.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

namespace app {
namespace {

std::atomic<bool> stopRequested{false};
int stopRead = -1;
int stopWrite = -1;

extern "C" void OnStopSignal(int) {
  const int saved = errno;
  stopRequested = true;
  const char byte = 1;
  // The pipe is non-blocking: once it holds a byte it is readable, and a full one needs no more.
  (void)!::write(stopWrite, &byte, 1);
  errno = saved;
}

}  // namespace

void InstallStopSignals() {
  int fds[2];
  if (stopRead < 0 && ::pipe2(fds, O_CLOEXEC | O_NONBLOCK) == 0) {
    stopRead = fds[0];
    stopWrite = fds[1];
  }
  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  action.sa_flags = 0;  // no SA_RESTART: the interrupted call returns EINTR
  sigemptyset(&action.sa_mask);
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&action.sa_mask, signal);
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) ::sigaction(signal, &action, nullptr);
  ::signal(SIGPIPE, SIG_IGN);
  ::signal(SIGXFSZ, SIG_IGN);
}

bool StopRequested() noexcept { return stopRequested.load(); }

int StopDescriptor() noexcept { return stopRead; }

}  // namespace app
