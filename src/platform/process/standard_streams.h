// The three standard streams, made safe before anything else opens a file.
//
// A program started with one of descriptors 0, 1 or 2 closed would get it
// back from the next open(): the display connection, say. Its ordinary
// output ("^C" at a break, a message on standard error) would then go into
// that connection, and corrupt or block it. Each closed one is opened on
// the null device instead, so the output goes nowhere, as it would have.
#pragma once

namespace platform {

// Call first thing in main, before the display is opened.
void OpenClosedStandardStreams();

}  // namespace platform
