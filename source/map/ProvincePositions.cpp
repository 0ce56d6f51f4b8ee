#include "map/ProvincePositions.h"

#include "core/FixedPoint.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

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

// Text as it stands; the positions file is always text.
void WritePositionsText(CScriptWriter& writer, const std::string& text)
{
	writer.WriteTokenValue(CToken(TOKEN_STRING, text));
}

// "key = {", the numbers on one line a tab deeper, and "}" under the key; each number rounded to three decimals
// the way fixed point takes a real.
void WritePositionsList(CScriptWriter& writer, int keyword, const float* values, std::size_t count)
{
	const int depth = writer.GetDepth();
	writer.WriteTabs(depth);
	writer.WriteToken(keyword);
	WritePositionsText(writer, " = {\n");
	writer.WriteTabs(depth + 1);
	for (std::size_t i = 0; i < count; ++i)
		WritePositionsText(writer, (i == 0 ? "" : " ") + CFixedPoint::FromReal(values[i]).ToScriptString());
	WritePositionsText(writer, "\n");
	writer.WriteTabs(depth);
	WritePositionsText(writer, "}\n");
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

void CProvincePositions::WriteMembers(CScriptWriter& writer) const
{
	std::array<float, 2 * POINT_COUNT> coordinates{};
	for (std::size_t point = 0; point < m_Positions.size(); ++point)
	{
		coordinates[2 * point] = m_Positions[point].GetX();
		coordinates[2 * point + 1] = m_Positions[point].GetY();
	}
	WritePositionsList(writer, KEYWORD_POSITION, coordinates.data(), coordinates.size());
	WritePositionsList(writer, KEYWORD_ROTATION, m_Rotations.data(), m_Rotations.size());
	WritePositionsList(writer, KEYWORD_HEIGHT, m_Heights.data(), m_Heights.size());
}
