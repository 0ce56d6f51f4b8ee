#include "map/ProvincePositions.h"

#include "script/Keywords.h"
#include "script/ScriptReader.h"

#include <vector>

namespace
{
// The height of the province's name above the ground.
constexpr float TEXT_HEIGHT = 20.0f;

// Copies numbers of a block into the values in order, as far as both go.
void CopyNumbers(const std::vector<float>& numbers, std::array<float, CProvincePositions::POINT_COUNT>& values)
{
	for (std::size_t i = 0; i < numbers.size() && i < values.size(); ++i)
		values[i] = numbers[i];
}
}

CProvincePositions::CProvincePositions(const CPoint& centre)
{
	const auto x = static_cast<float>(centre.x);
	const auto y = static_cast<float>(centre.y);
	m_Heights[POINT_TEXT] = TEXT_HEIGHT;
	m_Positions[POINT_CITY] = CPointF(x, y);
	m_Positions[POINT_UNITS] = CPointF(x + 10.0f, y - 6.0f);
	m_Positions[POINT_TEXT] = CPointF(x, y);
	m_Positions[POINT_PORT] = CPointF(x + 5.0f, y + 5.0f);
	m_Positions[POINT_DEPOT] = CPointF(x + 6.0f, y + 6.0f);
}

void CProvincePositions::ReadMember(CScriptReader& reader, int keyword)
{
	if ((keyword != KEYWORD_POSITION && keyword != KEYWORD_HEIGHT && keyword != KEYWORD_ROTATION)
		|| reader.GetValue().type != TOKEN_OPEN_BRACE)
	{
		CPersistent::ReadMember(reader, keyword);
		return;
	}
	std::vector<float> numbers;
	reader.ReadFloatList(numbers);
	if (keyword == KEYWORD_HEIGHT)
		CopyNumbers(numbers, m_Heights);
	else if (keyword == KEYWORD_ROTATION)
		CopyNumbers(numbers, m_Rotations);
	else
	{
		for (std::size_t point = 0; point < m_Positions.size() && 2 * point + 1 < numbers.size(); ++point)
			m_Positions[point] = CPointF(numbers[2 * point], numbers[2 * point + 1]);
	}
}
