// The map generator's own random numbers: a seeded SplitMix64 stream that gives the same numbers on every machine.
#pragma once

#include <cstdint>

class CGeneratorRandom
{
public:
	explicit CGeneratorRandom(std::uint64_t seed) : m_State(seed) {}

	std::uint64_t Next()
	{
		std::uint64_t z = (m_State += 0x9E3779B97F4A7C15ull);
		z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
		z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
		return z ^ (z >> 31);
	}

	// From 0 up to, not including, count.
	int NextInt(int count) { return static_cast<int>(Next() % static_cast<std::uint64_t>(count)); }
	// From 0 up to, not including, 1; exact in every double arithmetic.
	double NextDouble() { return static_cast<double>(Next() >> 11) / 9007199254740992.0; }

	// A value from 0 to 1 for a lattice point, the same for the same point and seed.
	static double Hash(int x, int y, std::uint64_t seed)
	{
		CGeneratorRandom random(seed ^ (static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32)
			^ static_cast<std::uint64_t>(static_cast<std::uint32_t>(y)) * 0x9E3779B1ull);
		return random.NextDouble();
	}

private:
	std::uint64_t m_State;
};
