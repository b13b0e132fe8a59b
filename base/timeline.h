// Marks on the way through start-up, for finding where its time and memory
// go: with GEOMETRIE_TIMELINE set in the environment, each mark prints the
// milliseconds since the first mark, the resident memory and what was reached.
#pragma once

namespace base {

void TimelineMark(const char* what);

}  // namespace base
