// A season of the map's look: the dates it runs between and the colour grading of the north, the centre and the
// south of the map while it lasts.
#pragma once

#include "map/TreeSeason.h"

#include <array>

class CSeason : public CTreeSeason
{
public:
	// The six colour vectors: hue-saturation-value and colour balance, each for north, centre and south.
	enum EColour
	{
		HSV_NORTH,
		HSV_CENTER,
		HSV_SOUTH,
		COLORBALANCE_NORTH,
		COLORBALANCE_CENTER,
		COLORBALANCE_SOUTH,
		COLOUR_COUNT
	};
	using Colour = std::array<float, 4>;

	explicit CSeason(int index) : CTreeSeason(index) {}

	// The colour vectors take the first three numbers of their block; then the keys of the date range.
	void ReadMember(CScriptReader& reader, int keyword) override;

	const Colour& GetColour(int colour) const { return m_Colours[colour]; }

private:
	std::array<Colour, COLOUR_COUNT> m_Colours{};
};
