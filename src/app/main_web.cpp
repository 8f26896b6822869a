// The entry of the browser version. A page has no command line: the
// program starts as it always did, in the page's display. The page learns
// the exit code as main()'s result.
#include "app/run_on_display.h"

int main() { return RunOnDisplay({}); }
