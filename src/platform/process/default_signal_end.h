#pragma once
// The last step of a handler for a signal that ends the program: once its own
// clean-up is done, the process ends as the signal would have ended it
// without the handler, so that a parent sees the true cause.

// Puts `number` back to its default action, unblocks it (it is blocked while
// its handler runs) and raises it again. Safe inside a signal handler;
// returns only if the default action lets the process live.
void EndByDefaultAction(int number);
