#include "military/HideInFortressCommand.h"

#include "military/Army.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

CHideInFortressCommand::CHideInFortressCommand()
	: CUnitCommandOf(KEYWORD_HIDE_IN_FORTRESS)
{
}

CHideInFortressCommand::CHideInFortressCommand(const CUnit& object, bool hide)
	: CUnitCommandOf(KEYWORD_HIDE_IN_FORTRESS, &object, object.GetName())
	, m_Hide(hide)
{
}

void CHideInFortressCommand::WriteMembers(CScriptWriter& writer) const
{
	WriteReference(writer, KEYWORD_UNIT, m_Object);
	writer.WriteBool(KEYWORD_HIDE, m_Hide);
	CCommand::WriteMembers(writer);
}

void CHideInFortressCommand::ReadMember(CScriptReader& reader, int keyword)
{
	switch (keyword)
	{
	case KEYWORD_HIDE:
		reader.ReadBool(m_Hide);
		break;
	default:
		CUnitCommand::ReadMember(reader, keyword);
		break;
	}
}

bool CHideInFortressCommand::IsValid() const
{
	const CUnit* unit = ResolveUnit();
	return unit != nullptr && !unit->IsGarrison();
}

void CHideInFortressCommand::Execute()
{
	CUnit* unit = ResolveUnit();
	if (CArmy* army = unit != nullptr ? unit->AsArmy() : nullptr)
		army->SetHideInFortress(m_Hide);
}
