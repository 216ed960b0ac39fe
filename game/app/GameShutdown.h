#pragma once
// Forgets every game singleton, so that a later start in the same process (the
// tests boot the game many times) begins from nothing, as a new process would.
void ReleaseGameSingletons();
