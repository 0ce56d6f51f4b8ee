/*
 * Loads the rebel types and chooses one for a province. Load finds the file and passes its reader
 * to ReadFile, which fills the owning list and the name table together. Lookups by name use the
 * table, while PickRebelType walks the list in file order and scores each type against the
 * province and its owner.
 */
#include "rules/RebelTypeDatabase.h"

#include "core/Log.h"
#include "effects/ScriptScope.h"
#include "gamestate/GameState.h"
#include "map/Province.h"
#include "rules/DataFile.h"
#include "rules/DirectorySettings.h"
#include "rules/RebelFaction.h"
#include "script/ScriptReader.h"
#include "script/Token.h"

namespace
{
CRebelTypeDatabase* s_RebelTypeDatabase = nullptr;
}

CRebelTypeDatabase* CRebelTypeDatabase::GetInstance()
{
	if (s_RebelTypeDatabase == nullptr)
		s_RebelTypeDatabase = new CRebelTypeDatabase();
	return s_RebelTypeDatabase;
}

void CRebelTypeDatabase::DestroyInstance()
{
	delete s_RebelTypeDatabase;
	s_RebelTypeDatabase = nullptr;
}

void CRebelTypeDatabase::Load()
{
	const std::string path = CDirectorySettings::GetCurrent().GetFilePath(CONTENT_COMMON, "/rebel_types.txt");
	ReadDataFile(path, "rebeltype", [this](CScriptReader& reader) { ReadFile(reader); });
}

void CRebelTypeDatabase::ReadFile(CScriptReader& reader)
{
	m_Table.Clear();
	for (std::unique_ptr<CRebelType>& type : m_Types)
		m_Retired.push_back(std::move(type));
	// The moves left null pointers behind; clearing drops them, so indices start at 0 again.
	m_Types.clear();
	while (reader.ReadStatement())
	{
		if (reader.GetValue().type != TOKEN_OPEN_BRACE)
		{
			reader.SkipUnexpected();
			continue;
		}
		const CToken& key = reader.GetKey();
		auto type = std::make_unique<CRebelType>(key.text, static_cast<int>(m_Types.size()));
		type->SetNameId(key.type);
		// The table keeps a raw pointer, which stays valid when ownership moves into the list
		// below.
		m_Table.Insert(type.get());
		reader.ReadObject(*type);
		m_Types.push_back(std::move(type));
	}
	if (!reader.IsOk())
		reader.ReportErrors();
	for (const std::unique_ptr<CRebelType>& type : m_Types)
		CLog("rebeltype", __LINE__, LOG_SETUP) << "Rebel Type #" << type->GetIndex() << " tag = " << type->GetName()
											   << std::endl;
}

const CRebelType* CRebelTypeDatabase::GetRebelType(const std::string& name) const
{
	return m_Table.FindByKey(name);
}

const CRebelType* CRebelTypeDatabase::PickRebelType(const CProvince& province) const
{
	const CGameState* state = CGameState::GetInstance();
	if (province.GetEffectiveController().IsRebel())
	{
		// A province under rebels but without a faction falls through to the scoring.
		if (const CRebelFaction* faction = state->GetRebelFactionInProvince(province))
			return faction->GetType();
	}
	CScriptScope scope;
	scope.SetCountry(province.GetOwner());
	scope.SetProvinceId(province.GetId());
	const CRebelType* picked = nullptr;
	CFixedPoint best;
	for (const std::unique_ptr<CRebelType>& type : m_Types)
	{
		const CFixedPoint chance = type->GetSpawnChance(scope);
		// Strictly greater, so the earlier type wins a tie: chances 0, 3, 3 pick the second type.
		if (chance > best)
		{
			best = chance;
			picked = type.get();
		}
	}
	return picked;
}
