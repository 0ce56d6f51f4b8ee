/*
 * Builds a name from one or two onset-vowel-coda syllables plus an ending, and draws again until
 * it has 4 to 14 letters and is new to this generator.
 */
#include "NameGenerator.h"

#include <iterator>

namespace
{
const char* const ONSETS[] = {"b", "br", "c", "d", "dr", "f", "g", "gl", "h", "k", "l", "m", "n", "p", "r", "s", "st", "t",
	"th", "tr", "v", "w", "sk", "qu", "z", "ch", "sh", "gr", "fr", "bl"};
const char* const VOWELS[] = {"a", "e", "i", "o", "u", "ae", "ei", "ou", "ia", "y", "au", "e", "a", "o"};
// Repeated empty entries weight the draw: 3 of 16 leave the syllable open.
const char* const CODAS[] = {"", "", "", "n", "r", "l", "s", "th", "m", "rn", "ld", "nt", "st", "x", "rk", "ll"};
const char* const ENDINGS[] = {"", "", "", "mar", "dell", "wick", "holm", "gard", "vale", "more", "stead", "ford", "ton",
	"ric", "ssa", "lin", "mora", "via", "ven", "dor"};

template <class T, std::size_t N>
const char* Pick(CGeneratorRandom& random, T (&choices)[N])
{
	return choices[random.NextInt(static_cast<int>(N))];
}
}

std::string CNameGenerator::NextName()
{
	for (;;)
	{
		std::string name;
		const int syllables = 1 + m_Random.NextInt(2);
		for (int i = 0; i < syllables; ++i)
		{
			name += Pick(m_Random, ONSETS);
			name += Pick(m_Random, VOWELS);
			name += Pick(m_Random, CODAS);
		}
		name += Pick(m_Random, ENDINGS);
		// Length is tested first, so only accepted names enter m_Used, in lower case.
		if (name.size() < 4 || name.size() > 14 || !m_Used.insert(name).second)
			continue;
		// Every onset starts with a lower-case letter, so this arithmetic holds.
		name[0] = static_cast<char>(name[0] - 'a' + 'A');
		return name;
	}
}
