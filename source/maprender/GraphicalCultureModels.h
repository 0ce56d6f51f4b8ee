// The models of each graphical culture type, found among the object types by names built from the type's name:
// "<type>_<sub-unit type>" with "_shield", "_helmet" and "_weapon" for the parts, "ship" for every naval kind,
// "<type>_fort_<level>" falling back to "westerngfx_fort_<level>", and "<type>_building_port" falling back to
// "building_port". A modder adds a culture by naming models after it.
#pragma once

#include <array>
#include <string>
#include <vector>

class CColor;
class CCountryTag;
class CGraphicalCultureTypeDatabase;
class CGraphics;
class CObjectType;

class CGraphicalCultureModels
{
public:
	enum EPart
	{
		PART_BODY,
		PART_SHIELD,
		PART_HELMET,
		PART_WEAPON,
		PART_COUNT
	};
	static constexpr int FORT_LEVELS = 4;

	// Finds the models of every type of the list; the default type (id 0) has none.
	CGraphicalCultureModels(const CGraphics& graphics, const CGraphicalCultureTypeDatabase& types);

	// Null where no model exists, and for an id or sub-unit type out of range.
	CObjectType* GetUnitModel(int cultureId, int subUnitType, int part) const;
	// Levels below 0 take level 0, above 3 level 3.
	CObjectType* GetFortModel(int cultureId, int level) const;
	CObjectType* GetPortModel(int cultureId) const;
	// The id of the country's graphical culture type; 0 when it has none the list knows.
	static int GetCultureId(const CCountryTag& country);
	// The colour the country's flags and banners take on its models: its map colour; white (the models' own
	// colours) for a country without one.
	static CColor GetOwnerColour(const CCountryTag& country);

private:
	struct SCultureModels
	{
		std::array<std::array<CObjectType*, PART_COUNT>, 11> units{};
		std::array<CObjectType*, FORT_LEVELS> forts{};
		CObjectType* port = nullptr;
	};

	static SCultureModels FindModels(const CGraphics& graphics, const std::string& name);
	const SCultureModels* GetCulture(int cultureId) const;

	std::vector<SCultureModels> m_Cultures;
};
