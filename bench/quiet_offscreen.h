#pragma once

// Runs a benchmark with windows on the offscreen platform unless another is asked for,
// without that platform's notes about what it cannot do, which would bury the figures.
// Called before the application object is made.
void useQuietOffscreenPlatform();
