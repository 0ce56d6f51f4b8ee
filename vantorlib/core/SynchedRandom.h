// The synchronised random stream: every machine of a game draws the same numbers in the same order,
// so its seed and draw count describe its whole state.
#pragma once

#include "core/FixedPoint.h"

#include <cstdint>

int32_t GetSynchedRandom();
// As GetSynchedRandom; with the random log on, also logs the draw with the place it was made.
int32_t GetSynchedRandomLogged(int site, int detail);
// A fraction from 0.000 to 0.999.
CFixedPoint GetSynchedRandomFixed();
void SetSynchedRandomSeed(int32_t seed);
int32_t GetSynchedRandomSeed();
void SetSynchedRandomDrawCount(uint32_t count);
uint32_t GetSynchedRandomDrawCount();
// Seeds the stream with the stored seed; the draw count is kept.
void ReseedSynchedRandom();
// Seeds the stream with the stored seed and moves it on by the stored draw count.
void RestoreSynchedRandom();

// Switches on the log of synchronised draws (the "randomlog" command line word); never switched off.
void EnableRandomLog();
bool IsRandomLogEnabled();

// Raised by game code around work whose order differs between machines.
void SetOutsideExecution(bool outside);
bool IsOutsideExecution();
