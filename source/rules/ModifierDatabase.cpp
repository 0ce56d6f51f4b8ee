/*
 * Holds named modifiers in three linked stores: a vector that owns them in reading order, a hash
 * table that finds them by name, and an array with one pointer per static role. ReadFile fills the
 * first two and then resolves the roles by name, so the role getters need no lookup. It can run
 * for several files in turn, each adding to what is there. Pointers handed out stay good until
 * DestroyInstance.
 */
#include "rules/ModifierDatabase.h"

#include "core/Log.h"
#include "script/ScriptReader.h"

#include <algorithm>

namespace
{
// By role, in the order of EStaticModifier.
const char* const kStaticModifierNames[NUM_STATIC_MODIFIERS] = {
	"base_values",
	"bankruptcy",
	"war",
	"peace",
	"war_exhaustion",
	"bank_loan",
	"cancelled_loan",
	"total_occupation",
	"total_blockaded",
	"very_easy_player",
	"easy_player",
	"hard_player",
	"very_hard_player",
	"very_easy_ai",
	"easy_ai",
	"hard_ai",
	"very_hard_ai",
	"land_dominant",
	"naval_dominant",
	"same_culture_group",
	"non_accepted_culture",
	"core",
	"coastal",
	"non_coastal",
	"coastal_sea",
	"no_adjacent_controlled",
	"scorched_earth",
	"under_siege",
	"occupied",
	"mild_winter",
	"normal_winter",
	"severe_winter",
	"transport_none",
	"transport_track",
	"transport_road",
	"transport_major_road",
	"dev_wild",
	"dev_cleared",
	"dev_normal",
	"dev_civ",
	"blockaded",
	"land_province",
	"sea_zone",
	"manpower",
	"nationalism",
	"revolt_risk",
	"provincial_tax_income",
	"city_population",
	"city",
	"capital_city",
	"friendly_regiments",
	"national_defense",
	"fort_level",
	"depot_level",
	"harbor_level",
};

CModifierDatabase*& ModifierDatabaseInstance()
{
	static CModifierDatabase* instance = nullptr;
	return instance;
}

int ClampLevel(int level)
{
	return std::clamp(level, 0, CModifierDatabase::MAX_LEVEL);
}
}

CModifierDatabase* CModifierDatabase::GetInstance()
{
	CModifierDatabase*& instance = ModifierDatabaseInstance();
	if (instance == nullptr)
		instance = new CModifierDatabase();
	return instance;
}

void CModifierDatabase::DestroyInstance()
{
	CModifierDatabase*& instance = ModifierDatabaseInstance();
	delete instance;
	instance = nullptr;
}

CModifierDatabase::CModifierDatabase()
	: m_Table(BUCKET_COUNT)
{
}

void CModifierDatabase::ReadFile(CScriptReader& reader)
{
	while (reader.ReadStatement())
	{
		const CToken& key = reader.GetKey();
		// An opening brace as the key is a block without a name; any other key must have a block
		// as its value.
		if (key.type == TOKEN_OPEN_BRACE || reader.GetValue().type != TOKEN_OPEN_BRACE)
		{
			CLog("modifier", __LINE__, LOG_ERROR) << "modifier '" << key.text << "' without a block in file "
												  << reader.GetFileName() << " : " << reader.GetLine() << std::endl;
			// A nameless block is skipped whole, or its contents would be read as further
			// modifiers.
			if (key.type == TOKEN_OPEN_BRACE)
				reader.SkipBlock();
			continue;
		}
		auto modifier = std::make_unique<CNamedModifier>(key.text);
		// The table gets the bare pointer, which stays valid as the vector grows: only the
		// unique_ptr moves, not the modifier.
		m_Table.Insert(modifier.get());
		m_Modifiers.push_back(std::move(modifier));
		m_Modifiers.back()->Read(reader);
	}
	UpdateStaticModifiers();
}

void CModifierDatabase::UpdateStaticModifiers()
{
	for (int role = 0; role < NUM_STATIC_MODIFIERS; ++role)
		m_Static[role] = GetModifier(kStaticModifierNames[role]);
}

CNamedModifier* CModifierDatabase::GetModifier(const std::string& name) const
{
	return m_Table.FindByKey(name);
}

const CNamedModifier* CModifierDatabase::GetTransportModifier(int level) const
{
	// Needs the four transport roles to stay consecutive in EStaticModifier: level 2 gives
	// STATIC_TRANSPORT_ROAD, and level 7 is clamped to 3, STATIC_TRANSPORT_MAJOR_ROAD.
	return m_Static[STATIC_TRANSPORT_NONE + ClampLevel(level)];
}

const CNamedModifier* CModifierDatabase::GetDevelopmentModifier(int level) const
{
	return m_Static[STATIC_DEV_WILD + ClampLevel(level)];
}

const char* CModifierDatabase::GetStaticModifierName(EStaticModifier role)
{
	return role >= 0 && role < NUM_STATIC_MODIFIERS ? kStaticModifierNames[role] : "";
}
