// A child program starts as any program started from a shell would: every signal at its default
// action and none blocked. Handlers end at exec by themselves, but what the parent ignores (a
// write past the file-size limit, Ctrl-C while the command shell runs) and what it blocks would
// otherwise stay so in the child.
#pragma once

namespace vedo {

// Between fork and exec, in the child: async-signal-safe.
void DefaultSignalsInChild();

}  // namespace vedo
