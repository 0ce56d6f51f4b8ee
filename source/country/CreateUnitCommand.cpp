/*
 * Forms an empty army or navy under an id chosen beforehand and places it in a province. The order
 * travels as ids and flags, which are resolved to objects again when it is checked and run.
 * Execute uses the country and province without testing them, so IsValid must have held.
 */
#include "country/CreateUnitCommand.h"

#include "ai/AIEventTable.h"
#include "core/SynchedRandom.h"
#include "country/CommandFields.h"
#include "country/Country.h"
#include "gamestate/GameState.h"
#include "gamestate/IdlerServices.h"
#include "map/Province.h"
#include "military/Army.h"
#include "military/Navy.h"
#include "network/Session.h"
#include "script/IdRegistry.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

CCreateUnitCommand::CCreateUnitCommand()
	: CCountryCommand(KEYWORD_CREATE_UNIT, CCountryTag())
{
}

// The source unit is kept by its id pair, not by pointer, so the order can be written out and
// outlive the unit.
CCreateUnitCommand::CCreateUnitCommand(const CCountryTag& country, int province, const CIdPair& id, bool navy,
	bool clientOnly, const CUnit* from)
	: CCountryCommand(KEYWORD_CREATE_UNIT, country)
	, m_Province(province)
	, m_Id(id)
	, m_Navy(navy)
	, m_ClientOnly(clientOnly)
	, m_From(from != nullptr ? from->GetPair() : CIdPair())
{
}

void CCreateUnitCommand::WriteMembers(CScriptWriter& writer) const
{
	CCountryCommand::WriteMembers(writer);
	writer.WriteInt(KEYWORD_PROVINCE, m_Province);
	writer.WriteId(KEYWORD_ID, m_Id);
	// The optional keys are left out at their defaults, and a reader that does not meet them keeps
	// the false flags and null id of a blank command.
	if (m_Navy)
		writer.WriteBool(KEYWORD_NAVY, true);
	if (m_ClientOnly)
		writer.WriteBool(KEYWORD_CLIENT_ONLY, true);
	if (!m_From.IsNull())
		writer.WriteId(KEYWORD_FROM, m_From);
}

void CCreateUnitCommand::ReadMember(CScriptReader& reader, int keyword)
{
	switch (keyword)
	{
	case KEYWORD_PROVINCE:
		reader.ReadInt(m_Province);
		break;
	case KEYWORD_ID:
		reader.ReadId(m_Id);
		break;
	case KEYWORD_NAVY:
		reader.ReadBool(m_Navy);
		break;
	case KEYWORD_CLIENT_ONLY:
		reader.ReadBool(m_ClientOnly);
		break;
	case KEYWORD_FROM:
		reader.ReadId(m_From);
		break;
	default:
		CCountryCommand::ReadMember(reader, keyword);
		break;
	}
}

bool CCreateUnitCommand::IsValid() const
{
	const CProvince* province = NCommandFields::FindProvince(m_Province);
	// The id must be unused because Execute gives it to the new unit.
	if (!NCommandFields::IsRealCountry(GetCountry()) || province == nullptr || !NCommandFields::IsFreeId(m_Id))
		return false;
	// A unit forms where its country's units are split or raised, never in another's land where it has none.
	if (province->GetController() == GetCountry())
		return true;
	for (const CUnit* unit : province->GetUnits())
	{
		if (unit->GetCountry() == GetCountry())
			return true;
	}
	return false;
}

const CUnit* CCreateUnitCommand::FindFrom() const
{
	// The cast yields null when the id belongs to an object that is not a unit, so callers need
	// only test for null.
	return m_From.IsNull() ? nullptr : dynamic_cast<const CUnit*>(FindObjectById(m_From));
}

void CCreateUnitCommand::Execute()
{
	CGameState* state = CGameState::GetInstance();
	const CSession* session = state->GetIdler()->GetSession();
	// The host, and a game without one, is the authority: a client-only unit is not its own.
	if (m_ClientOnly && (session == nullptr || session->IsHosting() || !state->GetIdler()->IsMultiplayer()))
		return;
	// The previous setting is saved and put back at the end, so a caller that had already set it
	// keeps it.
	const bool outside = IsOutsideExecution();
	SetOutsideExecution(true);
	CCountry& country = *GetCountry().GetCountry();
	CProvince* province = NCommandFields::FindProvince(m_Province);
	// Both branches are cast to CUnit* because the conditional operator finds no common type for
	// two unrelated derived pointers.
	CUnit* unit = m_Navy ? static_cast<CUnit*>(new CNavy()) : static_cast<CUnit*>(new CArmy());
	unit->Create(m_Id);
	// The id came from outside, so the game's own counter is told of it.
	state->RaiseNextUnitId(unit->GetPair());
	// The name is drawn before the unit joins the country's list.
	unit->SetName(country.GetNewUnitName(m_Navy, *province));
	country.AddUnit(unit);
	unit->SetLocation(province, false);
	// Only an army of the same country takes the new one aboard its navy.
	const CUnit* from = FindFrom();
	// A missing source, a navy or another country's unit leaves this null, and the new army then
	// simply stands in the province.
	const CArmy* fromArmy = from != nullptr && from->GetCountry() == GetCountry() ? from->AsArmy() : nullptr;
	if (!m_Navy && fromArmy != nullptr && fromArmy->IsTransported())
		fromArmy->GetTransport()->AddArmy(unit->AsArmy());
	// The AI hears of the unit only once it has its name, owner, place and any transport.
	AINotifyUnitCreated(unit);
	SetOutsideExecution(outside);
}

CCommand* CCreateUnitCommand::Clone(std::string sourceName) const
{
	return NCommandFields::CloneCommand(*this, std::move(sourceName));
}
