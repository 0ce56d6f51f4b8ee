// A seeded Mersenne-Twister generator whose draws every machine reproduces from the seed alone.
#pragma once

#include <cstdint>

class CMersenneTwister
{
public:
	static constexpr int STATE_SIZE = 624;

	CMersenneTwister() = default;

	// Fills the state from the seed; the next draw starts a fresh table.
	void Seed(int32_t seed);
	// A number from 0 to 2,147,483,647.
	int32_t Next();
	// A number from 0.0 to just below 1.0.
	float NextFloat();
	// Moves on by one draw without computing its result.
	void Skip();
	// The first draw of a generator seeded with the seed, without filling its whole table.
	static int32_t FirstDraw(int32_t seed);

private:
	void Regenerate();

	int32_t m_State[STATE_SIZE] = {};
	int32_t m_Position = 0;
};
