/*
 * Looks up the models of each graphical culture once, at construction, and afterwards answers from
 * tables without searching names again. The getters turn an unknown culture into null, so callers
 * have to expect a missing model. Two static helpers lead from a country tag to the culture id the
 * getters take and to the colour its models are tinted with. The pointers are borrowed from the
 * graphics object, so the object types have to outlive this table.
 */
#include "maprender/GraphicalCultureModels.h"

#include "country/Country.h"
#include "country/CountryDatabase.h"
#include "graphics/Graphics.h"
#include "rules/GraphicalCultureTypeDatabase.h"
#include "rules/SubUnitType.h"

#include <algorithm>

namespace
{
// Indexed by EPart, so the order must follow that enumeration. The body has no suffix.
const char* const PART_SUFFIXES[CGraphicalCultureModels::PART_COUNT] = {"", "_shield", "_helmet", "_weapon"};
const char* const FALLBACK_FORT_CULTURE = "westerngfx";
const char* const SHIP_MODEL = "ship";
const char* const PORT_MODEL = "building_port";

// The named object type, else the fallback's; null when neither exists.
CObjectType* FindModelOr(const CGraphics& graphics, const std::string& name, const std::string& fallback)
{
	CObjectType* type = graphics.GetObjectType(name);
	return type != nullptr ? type : graphics.GetObjectType(fallback);
}
}

CGraphicalCultureModels::CGraphicalCultureModels(const CGraphics& graphics, const CGraphicalCultureTypeDatabase& types)
{
	// The position in the vector serves as the culture id, so the list has to come in id order,
	// starting at 0. The default type gets an empty entry to keep the later ones in place.
	for (const auto& type : types.GetTypes())
		m_Cultures.push_back(type->GetId() == 0 ? SCultureModels() : FindModels(graphics, type->GetName()));
}

CGraphicalCultureModels::SCultureModels CGraphicalCultureModels::FindModels(const CGraphics& graphics, const std::string& name)
{
	SCultureModels models;
	for (int type = 0; type < NUM_SUBUNIT_TYPES; ++type)
	{
		// Sub-unit types from SUBUNIT_BIG_SHIP upwards are naval. They take the same ship model
		// for all parts, since the suffix belongs to the other branch of the choice below.
		const bool naval = type >= SUBUNIT_BIG_SHIP;
		const std::string body = name + "_" + GetSubUnitTypeName(type);
		for (int part = 0; part < PART_COUNT; ++part)
			models.units[type][part] = graphics.GetObjectType(naval ? std::string(SHIP_MODEL) : body + PART_SUFFIXES[part]);
	}
	for (int level = 0; level < FORT_LEVELS; ++level)
	{
		const std::string suffix = "_fort_" + std::to_string(level);
		models.forts[level] = FindModelOr(graphics, name + suffix, FALLBACK_FORT_CULTURE + suffix);
	}
	models.port = FindModelOr(graphics, name + "_" + PORT_MODEL, PORT_MODEL);
	return models;
}

const CGraphicalCultureModels::SCultureModels* CGraphicalCultureModels::GetCulture(int cultureId) const
{
	return cultureId >= 0 && cultureId < static_cast<int>(m_Cultures.size()) ? &m_Cultures[cultureId] : nullptr;
}

CObjectType* CGraphicalCultureModels::GetUnitModel(int cultureId, int subUnitType, int part) const
{
	const SCultureModels* culture = GetCulture(cultureId);
	if (culture == nullptr || subUnitType < 0 || subUnitType >= NUM_SUBUNIT_TYPES || part < 0 || part >= PART_COUNT)
		return nullptr;
	return culture->units[subUnitType][part];
}

CObjectType* CGraphicalCultureModels::GetFortModel(int cultureId, int level) const
{
	const SCultureModels* culture = GetCulture(cultureId);
	return culture != nullptr ? culture->forts[std::clamp(level, 0, FORT_LEVELS - 1)] : nullptr;
}

CObjectType* CGraphicalCultureModels::GetPortModel(int cultureId) const
{
	const SCultureModels* culture = GetCulture(cultureId);
	return culture != nullptr ? culture->port : nullptr;
}

int CGraphicalCultureModels::GetCultureId(const CCountryTag& country)
{
	const CCountry* owner = CountryDatabase::GetInstance()->GetCountry(country);
	if (owner == nullptr)
		return 0;
	// A culture name the list does not know ends as id 0, just like a missing country, and the
	// entry for 0 holds no models.
	const CGraphicalCultureType* type = CGraphicalCultureTypeDatabase::GetInstance().GetByName(owner->GetGraphicalCulture());
	return type != nullptr ? type->GetId() : 0;
}

CColor CGraphicalCultureModels::GetOwnerColour(const CCountryTag& country)
{
	const CCountry* owner = CountryDatabase::GetInstance()->GetCountry(country);
	if (owner == nullptr || !owner->HasColor())
		return CColor();
	const CColor& colour = owner->GetColor();
	// The alpha is set to 1 whatever the country's colour holds.
	return CColor(colour.GetRed(), colour.GetGreen(), colour.GetBlue(), 1.0f);
}
