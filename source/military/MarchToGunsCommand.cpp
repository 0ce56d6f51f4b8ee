#include "military/MarchToGunsCommand.h"

#include "country/Country.h"
#include "country/Idea.h"
#include "military/Unit.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

CMarchToGunsCommand::CMarchToGunsCommand()
	: CUnitCommandOf(KEYWORD_MARCH_TO_GUNS)
{
}

CMarchToGunsCommand::CMarchToGunsCommand(const CUnit& object, bool march)
	: CUnitCommandOf(KEYWORD_MARCH_TO_GUNS, &object, object.GetName())
	, m_March(march)
{
}

void CMarchToGunsCommand::WriteMembers(CScriptWriter& writer) const
{
	WriteReference(writer, KEYWORD_UNIT, m_Object);
	writer.WriteBool(KEYWORD_MARCH, m_March);
	CCommand::WriteMembers(writer);
}

void CMarchToGunsCommand::ReadMember(CScriptReader& reader, int keyword)
{
	switch (keyword)
	{
	case KEYWORD_MARCH:
		reader.ReadBool(m_March);
		break;
	default:
		CUnitCommand::ReadMember(reader, keyword);
		break;
	}
}

bool CMarchToGunsCommand::IsValid() const
{
	const CUnit* unit = ResolveUnit();
	return unit != nullptr && unit->GetCountry().IsValid() && unit->GetCountry().GetCountry()->HasIdeaAbility(IDEA_MARCH_TO_GUNS);
}

void CMarchToGunsCommand::Execute()
{
	if (CUnit* unit = ResolveUnit())
		unit->SetMarchToGuns(m_March);
}
