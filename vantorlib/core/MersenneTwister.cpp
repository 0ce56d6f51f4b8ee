#include "core/MersenneTwister.h"

// The generator works on signed words: right shifts copy the sign bit and the odd test is a
// signed remainder. Saved games and other machines depend on exactly these numbers, so the
// arithmetic below must not be "corrected" to the textbook unsigned form.
namespace
{
	constexpr int SHIFT_SIZE = 397;
	constexpr uint32_t MATRIX = 0x9908B0DFu;

	int32_t ShiftRight(int32_t value, int bits)
	{
		return value >> bits;
	}

	int32_t Wrap(uint32_t value)
	{
		return static_cast<int32_t>(value);
	}

	// The seeded word at index from the one before it.
	int32_t NextSeedWord(int32_t previous, int index)
	{
		const uint32_t mixed = static_cast<uint32_t>(previous ^ ShiftRight(previous, 30));
		return Wrap(static_cast<uint32_t>(index) + 1812433253u * mixed);
	}

	// A word of the renewed table from the high bit of the current word, the low bits of the next and the word
	// SHIFT_SIZE on.
	int32_t Twist(int32_t current, int32_t next, int32_t far)
	{
		const uint32_t high = static_cast<uint32_t>(current) & 0x80000000u;
		const uint32_t low = static_cast<uint32_t>(next) & 0x7FFFFFFFu;
		const int32_t y = Wrap(high | low);
		int32_t word = far ^ ShiftRight(y, 1);
		if (y % 2 == 1)
			word ^= Wrap(MATRIX);
		return word;
	}

	int32_t Temper(int32_t y)
	{
		y ^= ShiftRight(y, 11);
		y ^= Wrap((static_cast<uint32_t>(y) << 7) & 0x9D2C5680u);
		y ^= Wrap((static_cast<uint32_t>(y) << 15) & 0xEFC60000u);
		y ^= ShiftRight(y, 18);
		return y;
	}
}

void CMersenneTwister::Seed(int32_t seed)
{
	m_State[0] = seed;
	for (int i = 1; i < STATE_SIZE; ++i)
		m_State[i] = NextSeedWord(m_State[i - 1], i);
	m_Position = 0;
}

void CMersenneTwister::Regenerate()
{
	// The table is renewed in place: the words past the end wrap round to the ones already renewed.
	int i = 0;
	for (; i < STATE_SIZE - SHIFT_SIZE; ++i)
		m_State[i] = Twist(m_State[i], m_State[i + 1], m_State[i + SHIFT_SIZE]);
	for (; i < STATE_SIZE - 1; ++i)
		m_State[i] = Twist(m_State[i], m_State[i + 1], m_State[i + SHIFT_SIZE - STATE_SIZE]);
	m_State[STATE_SIZE - 1] = Twist(m_State[STATE_SIZE - 1], m_State[0], m_State[SHIFT_SIZE - 1]);
}

int32_t CMersenneTwister::FirstDraw(int32_t seed)
{
	// The first word of the renewed table needs the seeded words 0, 1 and SHIFT_SIZE alone.
	const int32_t first = seed;
	const int32_t second = NextSeedWord(first, 1);
	int32_t word = second;
	for (int i = 2; i <= SHIFT_SIZE; ++i)
		word = NextSeedWord(word, i);
	return Temper(Twist(first, second, word));
}

void CMersenneTwister::Skip()
{
	if (m_Position == 0)
		Regenerate();
	m_Position = (m_Position + 1) % STATE_SIZE;
}

int32_t CMersenneTwister::Next()
{
	if (m_Position == 0)
		Regenerate();
	const int32_t y = m_State[m_Position];
	m_Position = (m_Position + 1) % STATE_SIZE;
	return Temper(y);
}

float CMersenneTwister::NextFloat()
{
	const uint32_t value = static_cast<uint32_t>(Next()) & 0x7FFFFFFFu;
	return static_cast<float>(value) * (1.0f / 2147483648.0f);
}
