/*
 * Takes one brigade out of a province's construction queue and pays back its money and men. The
 * order names its target by a position among the military items, and names the brigade as well, so
 * that a queue which has moved on does not lose the wrong item. IsValid vouches for the country
 * and the province, which Execute dereferences untested; the position and the brigade are judged
 * only in Execute.
 */
#include "country/CancelUnitCommand.h"

#include "country/CommandFields.h"
#include "country/Country.h"
#include "country/Ledger.h"
#include "gamestate/GameState.h"
#include "map/MilitaryConstruction.h"
#include "map/Province.h"
#include "rules/Brigade.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

CCancelUnitCommand::CCancelUnitCommand()
	: CCountryCommand(KEYWORD_CANCEL_UNIT, CCountryTag())
{
}

CCancelUnitCommand::CCancelUnitCommand(const CCountryTag& country, const CBrigade* brigade, int province, int position)
	: CCountryCommand(KEYWORD_CANCEL_UNIT, country)
	, m_Province(province)
	, m_Brigade(brigade)
	, m_Position(position)
{
}

void CCancelUnitCommand::WriteMembers(CScriptWriter& writer) const
{
	CCountryCommand::WriteMembers(writer);
	writer.WriteInt(KEYWORD_PROVINCE, m_Province);
	if (m_Brigade != nullptr)
		writer.WriteString(KEYWORD_UNIT, m_Brigade->GetName());
	writer.WriteInt(KEYWORD_COUNT, m_Position);
}

void CCancelUnitCommand::ReadMember(CScriptReader& reader, int keyword)
{
	switch (keyword)
	{
	case KEYWORD_PROVINCE:
		reader.ReadInt(m_Province);
		break;
	case KEYWORD_UNIT:
		m_Brigade = NCommandFields::ReadBrigade(reader);
		break;
	case KEYWORD_COUNT:
		reader.ReadInt(m_Position);
		break;
	default:
		CCountryCommand::ReadMember(reader, keyword);
		break;
	}
}

bool CCancelUnitCommand::IsValid() const
{
	return NCommandFields::IsRealCountry(GetCountry()) && NCommandFields::FindProvince(m_Province) != nullptr;
}

void CCancelUnitCommand::Execute()
{
	CCountry& country = *GetCountry().GetCountry();
	CProvince& province = *NCommandFields::FindProvince(m_Province);
	int position = 0;
	for (const auto& item : province.GetConstructions())
	{
		if (!item->IsMilitary())
			continue;
		// The old value is compared and then raised. With a building, brigade A and brigade B
		// queued and m_Position 1, the building is not counted, A compares as 0 and is passed, and
		// B compares as 1 and is taken.
		if (position++ != m_Position)
			continue;
		// Only the country's own recruits can be given up, and only for the brigade named.
		const auto& military = static_cast<const CMilitaryConstruction&>(*item);
		if (m_Brigade != nullptr && military.GetBrigade() == m_Brigade && item->GetCountry() == GetCountry())
		{
			// A negative expense on the line recruitment is booked on serves as the refund.
			country.AddExpense(m_Brigade->IsNaval() ? EXPENSE_NAVAL_RECRUITMENT : EXPENSE_LAND_RECRUITMENT,
				-country.GetBrigadeCost(*m_Brigade, &province, true));
			country.AddManpower(country.GetBrigadeManpowerCost(*m_Brigade));
			// The loop must end right after this, as it walks the very queue the item leaves.
			province.RemoveConstruction(item.get());
		}
		break;
	}
	country.SetCachedDataDirty();
}

CCommand* CCancelUnitCommand::Clone(std::string sourceName) const
{
	return NCommandFields::CloneCommand(*this, std::move(sourceName));
}
