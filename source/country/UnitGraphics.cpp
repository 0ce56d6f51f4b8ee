/*
 * Fills a table of entity type names so that drawing code can look one up by level, type and
 * variant without searching. Build asks the lookup for each wanted name and falls back step by
 * step; an entry stays empty when every step fails.
 */
#include "country/UnitGraphics.h"

#include "rules/SubUnitType.h"

namespace
{
const char* const VARIANT_WORDS[CUnitGraphics::VARIANT_COUNT] = {"", "shield", "helmet", "weapon"};
const char* const NAVAL_FALLBACK = "GenericFrigate";
}

CUnitGraphics::CUnitGraphics(int levels)
	: m_Levels(static_cast<std::size_t>(levels > 0 ? levels : 0))
{
}

// Level 0 has no number and level 1 is written as 2: tag "ABC", level 1, variant 2 gives
// "ABC_infantry2_helmet".
std::string CUnitGraphics::LandName(const std::string& tag, int level, int variant)
{
	std::string name = tag + "_infantry";
	if (level >= 1)
		name += std::to_string(level + 1);
	if (variant >= 1)
		name += std::string("_") + VARIANT_WORDS[variant];
	return name;
}

void CUnitGraphics::Build(const std::string& tag, const std::string& graphicalCulture, const EntityTypeLookup& lookup)
{
	auto found = [&lookup](const std::string& name) { return lookup && lookup(name) ? name : std::string(); };
	const std::string cultureType = found(graphicalCulture + "_infantry");
	for (int level = 0; level < GetLevelCount(); ++level)
	{
		for (int variant = 0; variant < VARIANT_COUNT; ++variant)
		{
			std::string entry = found(LandName(tag, level, variant));
			if (entry.empty())
				entry = cultureType;
			// Levels are filled upwards, so the one below is already final. Land types share one
			// entry, so type 0 speaks for all.
			if (entry.empty() && level >= 1)
				entry = m_Levels[level - 1].types[0][variant];
			for (int type = 0; type < FIRST_NAVAL_TYPE; ++type)
				m_Levels[level].types[type][variant] = entry;
		}
	}
	for (int type = FIRST_NAVAL_TYPE; type < TYPE_COUNT; ++type)
	{
		std::string entry = found(GetSubUnitTypeName(type));
		if (entry.empty())
			entry = found(NAVAL_FALLBACK);
		for (SLevel& level : m_Levels)
		{
			for (std::string& variant : level.types[type])
				variant = entry;
		}
	}
}
