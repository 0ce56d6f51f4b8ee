/*
 * Reads one sub-unit's name, template and experience, and makes the sub-unit from them on demand.
 * The template is resolved during reading, while the file and line are still known for the log.
 * Each call of Create gives a separate sub-unit with its own id.
 */
#include "frontend/TutorialRegiment.h"

#include "core/Log.h"
#include "gamestate/GameState.h"
#include "military/SubUnit.h"
#include "rules/Brigade.h"
#include "rules/BrigadeDatabase.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"

#include <algorithm>

namespace
{
const CBrigade* FindTutorialTemplate(const CScriptReader& reader, const std::string& name)
{
	const CBrigadeDatabase* brigades = CBrigadeDatabase::GetInstance();
	for (const auto& brigade : brigades->GetBrigades())
		if (brigade->GetName() == name)
			return brigades->GetBrigade(name);
	CLog("tutorial", __LINE__, LOG_ERROR) << "Invalid Template Name: " << name << " in file: " << reader.GetFileName()
										  << " line " << reader.GetLine() << std::endl;
	return brigades->GetDefaultBrigade();
}
}

void CTutorialRegiment::ReadMember(CScriptReader& reader, int keyword)
{
	switch (keyword)
	{
	case KEYWORD_NAME: reader.ReadString(m_Name); break;
	case KEYWORD_TYPE:
	{
		std::string name;
		reader.ReadString(name);
		m_Template = FindTutorialTemplate(reader, name);
		break;
	}
	case KEYWORD_EXPERIENCE: reader.ReadFixedPoint(m_Experience); break;
	default: CPersistent::ReadMember(reader, keyword); break;
	}
}

// The caller takes over the raw pointer; CTutorialUnitSpawn::Create hands it to the unit.
CSubUnit* CTutorialRegiment::Create() const
{
	auto* subUnit = new CSubUnit();
	subUnit->Create(CGameState::GetInstance()->NewUnitId());
	subUnit->SetName(m_Name);
	// The template is still null when the block had no type.
	subUnit->SetTemplate(m_Template != nullptr ? m_Template : CBrigadeDatabase::GetInstance()->GetDefaultBrigade());
	subUnit->SetStrength(subUnit->GetMaxStrength());
	// An experience of 130 becomes 100, and -5 becomes 0.
	subUnit->SetExperience(std::clamp(m_Experience, CFixedPoint(0), CFixedPoint(100)));
	return subUnit;
}
