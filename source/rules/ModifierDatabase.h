// The named modifiers of the common data: the static ones that the rules apply by role, and the event
// modifiers that scripts give and ask for by name.
#pragma once

#include "core/HashTable.h"
#include "rules/NamedModifier.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CScriptReader;

// The roles of the static modifiers, each with the name it is defined under.
enum EStaticModifier : int
{
	STATIC_BASE_VALUES,
	STATIC_BANKRUPTCY,
	STATIC_WAR,
	STATIC_PEACE,
	STATIC_WAR_EXHAUSTION,
	STATIC_BANK_LOAN,
	STATIC_CANCELLED_LOAN,
	STATIC_TOTAL_OCCUPATION,
	STATIC_TOTAL_BLOCKADED,
	STATIC_VERY_EASY_PLAYER,
	STATIC_EASY_PLAYER,
	STATIC_HARD_PLAYER,
	STATIC_VERY_HARD_PLAYER,
	STATIC_VERY_EASY_AI,
	STATIC_EASY_AI,
	STATIC_HARD_AI,
	STATIC_VERY_HARD_AI,
	STATIC_LAND_DOMINANT,
	STATIC_NAVAL_DOMINANT,
	STATIC_SAME_CULTURE_GROUP,
	STATIC_NON_ACCEPTED_CULTURE,
	STATIC_CORE,
	STATIC_COASTAL,
	STATIC_NON_COASTAL,
	STATIC_COASTAL_SEA,
	STATIC_NO_ADJACENT_CONTROLLED,
	STATIC_SCORCHED_EARTH,
	STATIC_UNDER_SIEGE,
	STATIC_OCCUPIED,
	STATIC_MILD_WINTER,
	STATIC_NORMAL_WINTER,
	STATIC_SEVERE_WINTER,
	STATIC_TRANSPORT_NONE,
	STATIC_TRANSPORT_TRACK,
	STATIC_TRANSPORT_ROAD,
	STATIC_TRANSPORT_MAJOR_ROAD,
	STATIC_DEV_WILD,
	STATIC_DEV_CLEARED,
	STATIC_DEV_NORMAL,
	STATIC_DEV_CIV,
	STATIC_BLOCKADED,
	STATIC_LAND_PROVINCE,
	STATIC_SEA_ZONE,
	STATIC_MANPOWER,
	STATIC_NATIONALISM,
	STATIC_REVOLT_RISK,
	STATIC_PROVINCIAL_TAX_INCOME,
	STATIC_CITY_POPULATION,
	STATIC_CITY,
	STATIC_CAPITAL_CITY,
	STATIC_FRIENDLY_REGIMENTS,
	STATIC_NATIONAL_DEFENSE,
	STATIC_FORT_LEVEL,
	STATIC_DEPOT_LEVEL,
	STATIC_HARBOR_LEVEL,
	NUM_STATIC_MODIFIERS
};

class CModifierDatabase
{
public:
	static constexpr int BUCKET_COUNT = 511;
	static constexpr int MAX_LEVEL = 3;

	static CModifierDatabase* GetInstance();
	static void DestroyInstance();

	~CModifierDatabase() = default;
	CModifierDatabase(const CModifierDatabase&) = delete;
	CModifierDatabase& operator=(const CModifierDatabase&) = delete;

	// Reads every named block of the file; the static pointers then follow the latest definitions.
	void ReadFile(CScriptReader& reader);
	// The modifier of that name defined last; null when there is none.
	CNamedModifier* GetModifier(const std::string& name) const;
	// The static modifier of a role; null when no data file defines it.
	const CNamedModifier* GetStaticModifier(EStaticModifier role) const { return m_Static[role]; }
	// The transport and development modifiers by level, the level kept within 0 to 3.
	const CNamedModifier* GetTransportModifier(int level) const;
	const CNamedModifier* GetDevelopmentModifier(int level) const;
	// Every modifier in reading order, later duplicates included.
	const std::vector<std::unique_ptr<CNamedModifier>>& GetModifiers() const { return m_Modifiers; }

	static const char* GetStaticModifierName(EStaticModifier role);

private:
	struct SScriptNameKey
	{
		using Key = std::string;
		static const std::string& GetKey(const CNamedModifier& modifier) { return modifier.GetScriptName(); }
		static std::uint32_t Hash(const std::string& key) { return StringHash(key); }
	};

	CModifierDatabase();
	void UpdateStaticModifiers();

	CHashTable<CNamedModifier, SScriptNameKey> m_Table;
	std::vector<std::unique_ptr<CNamedModifier>> m_Modifiers;
	const CNamedModifier* m_Static[NUM_STATIC_MODIFIERS] = {};
};
