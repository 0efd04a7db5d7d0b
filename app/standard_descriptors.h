#pragma once
// A program started with standard input, output or error closed would give that number to the
// first file it opens: the log would go into the save's lock file, warnings into the save. So each
// closed one is taken at start-up by /dev/null, opened the other way round (output for standard
// input, input for the two outputs): the number is never free, and using it still fails as on a
// closed descriptor (EBADF), so a lost standard output is reported and ends the run with a failure
// as the README promises.

#include <string>

namespace app {

// Takes the closed descriptors 0-2; why it could not when it could not (empty when done).
[[nodiscard]] std::string TakeClosedStandardDescriptors();

}  // namespace app
