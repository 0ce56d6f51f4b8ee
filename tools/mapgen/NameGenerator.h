// Invents the place names of a generated world from syllables, each name used once.
#pragma once

#include <cstdint>
#include <set>
#include <string>

#include "GeneratorRandom.h"

class CNameGenerator
{
public:
	explicit CNameGenerator(std::uint64_t seed) : m_Random(seed) {}

	// A new name of two or three syllables, plain letters, capitalised.
	std::string NextName();

private:
	CGeneratorRandom m_Random;
	std::set<std::string> m_Used;
};
