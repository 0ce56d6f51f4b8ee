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
}

void CMersenneTwister::Seed(int32_t seed)
{
	m_State[0] = seed;
	for (int i = 1; i < STATE_SIZE; ++i)
	{
		const int32_t previous = m_State[i - 1];
		const uint32_t mixed = static_cast<uint32_t>(previous ^ ShiftRight(previous, 30));
		m_State[i] = Wrap(static_cast<uint32_t>(i) + 1812433253u * mixed);
	}
	m_Position = 0;
}

void CMersenneTwister::Regenerate()
{
	for (int i = 0; i < STATE_SIZE; ++i)
	{
		const uint32_t high = static_cast<uint32_t>(m_State[i]) & 0x80000000u;
		const uint32_t low = static_cast<uint32_t>(m_State[(i + 1) % STATE_SIZE]) & 0x7FFFFFFFu;
		const int32_t y = Wrap(high | low);
		m_State[i] = m_State[(i + SHIFT_SIZE) % STATE_SIZE] ^ ShiftRight(y, 1);
		if (y % 2 == 1)
			m_State[i] ^= Wrap(MATRIX);
	}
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
	int32_t y = m_State[m_Position];
	m_Position = (m_Position + 1) % STATE_SIZE;

	y ^= ShiftRight(y, 11);
	y ^= Wrap((static_cast<uint32_t>(y) << 7) & 0x9D2C5680u);
	y ^= Wrap((static_cast<uint32_t>(y) << 15) & 0xEFC60000u);
	y ^= ShiftRight(y, 18);
	return y;
}

float CMersenneTwister::NextFloat()
{
	const uint32_t value = static_cast<uint32_t>(Next()) & 0x7FFFFFFFu;
	return static_cast<float>(value) * (1.0f / 2147483648.0f);
}
