#pragma once

// Asks for the heap in large pages (2 MiB where the system has transparent huge pages on
// request): a catalogue of 32767 titles touches some 30 MB of fresh heap while it loads,
// and in 4 KiB pages each first touch is a page fault of its own, which costs more than
// the load's own work. Harmless where the system has no such pages. Called once, first
// thing in main().
void useLargePagesForTheHeap();
