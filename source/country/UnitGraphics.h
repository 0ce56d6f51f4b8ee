// The entity types that draw a country's regiments and ships: for each sprite level, sub-unit type and
// equipment variant, the name of the entity type, or nothing.
#pragma once

#include <functional>
#include <string>
#include <vector>

class CUnitGraphics
{
public:
	static constexpr int TYPE_COUNT = 11;
	static constexpr int FIRST_NAVAL_TYPE = 7;
	// 0 plain, 1 "shield", 2 "helmet", 3 "weapon".
	static constexpr int VARIANT_COUNT = 4;

	// Answers whether the graphics engine has an entity type of that name.
	using EntityTypeLookup = std::function<bool(const std::string& name)>;

	// Sized to the given number of sprite levels, every entry empty.
	explicit CUnitGraphics(int levels = 0);

	// Fills every entry from the entity types the lookup knows: land types by the tag, the level and the variant,
	// falling back to the graphical culture's infantry and then to the level below; ships by their type's name,
	// else "GenericFrigate".
	void Build(const std::string& tag, const std::string& graphicalCulture, const EntityTypeLookup& lookup);

	int GetLevelCount() const { return static_cast<int>(m_Levels.size()); }
	// The entity type's name; empty when there is none. The caller checks the three numbers.
	const std::string& GetEntityType(int level, int type, int variant) const { return m_Levels[level].types[type][variant]; }

private:
	struct SLevel
	{
		std::string types[TYPE_COUNT][VARIANT_COUNT];
	};

	static std::string LandName(const std::string& tag, int level, int variant);

	std::vector<SLevel> m_Levels;
};
