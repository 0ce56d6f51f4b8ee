/*
 * Carries a recruitment order from the poster through script text to its execution. AssignIds
 * fills in missing ids, WriteMembers and ReadMember carry the order as keyed values, IsValid
 * checks it against the current game, and Execute takes the men, queues the construction and books
 * the expense. Execute uses the country and province without testing them, so the order must have
 * passed IsValid first.
 */
#include "country/BuildUnitCommand.h"

#include "country/CommandFields.h"
#include "country/Country.h"
#include "gamestate/GameState.h"
#include "map/MilitaryConstruction.h"
#include "map/Province.h"
#include "rules/Brigade.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

#include <memory>

CBuildUnitCommand::CBuildUnitCommand()
	: CCountryCommand(KEYWORD_BUILDUNIT, CCountryTag())
{
}

CBuildUnitCommand::CBuildUnitCommand(const CCountryTag& country, const CBrigade* brigade, const CIdPair& unitId,
	const CIdPair& regimentId, int province)
	: CCountryCommand(KEYWORD_BUILDUNIT, country)
	, m_Province(province)
	, m_Brigade(brigade)
	, m_UnitId(unitId)
	, m_RegimentId(regimentId)
{
}

void CBuildUnitCommand::WriteMembers(CScriptWriter& writer) const
{
	CCountryCommand::WriteMembers(writer);
	NCommandFields::WriteUnitOrder(writer, m_Province, m_Brigade);
	writer.WriteId(KEYWORD_ID, m_UnitId);
	writer.WriteId(KEYWORD_REGIMENT, m_RegimentId);
}

void CBuildUnitCommand::ReadMember(CScriptReader& reader, int keyword)
{
	// The shared order reader gets each key first, then the two ids are tried, and whatever is
	// left goes to the base command, so base keys still load.
	if (NCommandFields::ReadUnitOrder(reader, keyword, m_Province, m_Brigade))
		return;
	switch (keyword)
	{
	case KEYWORD_ID:
		reader.ReadId(m_UnitId);
		break;
	case KEYWORD_REGIMENT:
		reader.ReadId(m_RegimentId);
		break;
	default:
		CCountryCommand::ReadMember(reader, keyword);
		break;
	}
}

bool CBuildUnitCommand::IsValid() const
{
	const CProvince* province = NCommandFields::FindProvince(m_Province);
	// Both ids must be unused and must differ, since the unit and its regiment are separate
	// objects. Two ids left empty are equal and so fail here too.
	if (m_Brigade == nullptr || province == nullptr || !NCommandFields::IsRealCountry(GetCountry()) ||
		!NCommandFields::IsFreeId(m_UnitId) || !NCommandFields::IsFreeId(m_RegimentId) || m_UnitId == m_RegimentId)
		return false;
	// The country that holds the province decides whether it can be raised there.
	const CCountry* controller = NCommandFields::FindCountry(province->GetController());
	// A treasury exactly equal to the cost is enough; only a smaller one refuses the order.
	if (controller == nullptr || controller->GetTreasury() < controller->GetBrigadeCost(*m_Brigade, province, true))
		return false;
	return controller->CanBuildBrigade(*province, *m_Brigade);
}

void CBuildUnitCommand::Execute()
{
	// The ids were handed out on the machine that sent the command: every machine's counter moves past them here,
	// so the counters agree once the command has run.
	CGameState::GetInstance()->RaiseNextUnitId(m_UnitId);
	CGameState::GetInstance()->RaiseNextUnitId(m_RegimentId);
	CCountry& country = *GetCountry().GetCountry();
	CProvince* province = NCommandFields::FindProvince(m_Province);
	auto item = std::make_unique<CMilitaryConstruction>(m_Brigade, m_UnitId, m_RegimentId);
	item->SetCountry(GetCountry());
	const CFixedPoint men = country.GetBrigadeManpowerCost(*m_Brigade);
	// Manpower stops at zero instead of going negative: with 3 left and a cost of 5 it becomes 0,
	// not -2.
	if (country.GetManpower() < men)
		country.SetManpower(CFixedPoint());
	else
		country.AddManpower(-men);
	const CDate& today = CGameState::GetInstance()->GetDate();
	CDate end = today;
	// The build time is in days while the date advances in hours, so 30 days are added as 30 times
	// HOURS_PER_DAY.
	end.AddHours(country.GetBrigadeBuildTime(*m_Brigade, province, true) * CDate::HOURS_PER_DAY);
	item->SetDates(today, end);
	// The province takes ownership of the item here, so its country and dates have to be set
	// before this call; item is null afterwards.
	province->AddConstruction(std::move(item));
	country.AddExpense(NCommandFields::GetRecruitmentExpense(*m_Brigade),
		country.GetBrigadeCost(*m_Brigade, province, true));
	country.SetCachedDataDirty();
}

void CBuildUnitCommand::AssignIds()
{
	// Ids already set are kept, so a second call changes nothing and draws no further numbers.
	if (m_UnitId.IsNull())
		m_UnitId = CGameState::GetInstance()->NewUnitId();
	if (m_RegimentId.IsNull())
		m_RegimentId = CGameState::GetInstance()->NewUnitId();
}

CCommand* CBuildUnitCommand::Clone(std::string sourceName) const
{
	return NCommandFields::CloneCommand(*this, std::move(sourceName));
}
