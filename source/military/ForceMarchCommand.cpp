#include "military/ForceMarchCommand.h"

#include "country/Country.h"
#include "country/Idea.h"
#include "military/Unit.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

CForceMarchCommand::CForceMarchCommand()
	: CUnitCommandOf(KEYWORD_FORCE_MARCH)
{
}

CForceMarchCommand::CForceMarchCommand(const CUnit& object, bool march)
	: CUnitCommandOf(KEYWORD_FORCE_MARCH, &object, object.GetName())
	, m_March(march)
{
}

void CForceMarchCommand::WriteMembers(CScriptWriter& writer) const
{
	WriteReference(writer, KEYWORD_UNIT, m_Object);
	writer.WriteBool(KEYWORD_MARCH, m_March);
	CCommand::WriteMembers(writer);
}

void CForceMarchCommand::ReadMember(CScriptReader& reader, int keyword)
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

bool CForceMarchCommand::IsValid() const
{
	const CUnit* unit = ResolveUnit();
	return unit != nullptr && unit->GetCountry().IsValid() && unit->GetCountry().GetCountry()->HasIdeaAbility(IDEA_FORCE_MARCH);
}

void CForceMarchCommand::Execute()
{
	CUnit* unit = ResolveUnit();
	if (unit == nullptr)
		return;
	if (m_March)
		unit->StartForcedMarch();
	else
		unit->StopForcedMarch();
}
