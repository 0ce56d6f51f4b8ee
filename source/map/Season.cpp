#include "map/Season.h"

#include "script/Keywords.h"
#include "script/ScriptReader.h"

#include <vector>

namespace
{
// The keys of the colour vectors, in the order of the vectors.
constexpr int COLOUR_KEYS[CSeason::COLOUR_COUNT] = {KEYWORD_HSV_NORTH, KEYWORD_HSV_CENTER, KEYWORD_HSV_SOUTH,
	KEYWORD_COLORBALANCE_NORTH, KEYWORD_COLORBALANCE_CENTER, KEYWORD_COLORBALANCE_SOUTH};
// The file gives three numbers; further ones are passed over and the fourth component stays 0.
constexpr std::size_t READ_COMPONENTS = 3;
}

void CSeason::ReadMember(CScriptReader& reader, int keyword)
{
	for (int colour = 0; colour < COLOUR_COUNT; ++colour)
	{
		if (COLOUR_KEYS[colour] != keyword)
			continue;
		if (reader.GetValue().type != TOKEN_OPEN_BRACE)
		{
			reader.SkipUnexpected();
			return;
		}
		std::vector<float> numbers;
		reader.ReadFloatList(numbers);
		for (std::size_t i = 0; i < numbers.size() && i < READ_COMPONENTS; ++i)
			m_Colours[colour][i] = numbers[i];
		return;
	}
	CTreeSeason::ReadMember(reader, keyword);
}
