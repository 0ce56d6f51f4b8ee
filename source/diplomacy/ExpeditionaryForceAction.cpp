/*
 * Adds an army to a diplomatic action and gives derived actions the means to check it, describe it
 * and hand it over. The army is kept as a reference and looked up at each use, so it may be gone
 * by the time an answer arrives; each method here that looks it up copes with null.
 */
#include "diplomacy/ExpeditionaryForceAction.h"

#include "gamestate/MessageParameterList.h"
#include "map/Province.h"
#include "military/Unit.h"
#include "military/UnitCommand.h"
#include "rules/ExpeditionaryForce.h"
#include "rules/Localise.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

CExpeditionaryForceAction::CExpeditionaryForceAction(const CCountryTag& actor, const CCountryTag& recipient,
	const CDate& date, const CUnit* army)
	: CDiplomaticAction(actor, recipient, date), m_Unit(army, army != nullptr ? army->GetName() : std::string())
{
}

void CExpeditionaryForceAction::WriteMembers(CScriptWriter& writer) const
{
	// Being written, the unit's id counts among the terms, so an answer must name the same army as
	// its request.
	writer.WriteId(KEYWORD_UNIT, m_Unit.GetPair());
	CDiplomaticAction::WriteMembers(writer);
}

void CExpeditionaryForceAction::ReadMember(CScriptReader& reader, int keyword)
{
	if (keyword != KEYWORD_UNIT)
	{
		CDiplomaticAction::ReadMember(reader, keyword);
		return;
	}
	CIdPair pair;
	reader.ReadId(pair);
	// Only the id pair is read back; the name is not among the written keys.
	m_Unit.SetPair(pair);
}

void CExpeditionaryForceAction::SetUnit(const CUnit* army)
{
	m_Unit = CObjectRef(army, army != nullptr ? army->GetName() : std::string());
}

CUnit* CExpeditionaryForceAction::FindUnit() const
{
	return CUnitCommand::ResolveUnit(m_Unit);
}

bool CExpeditionaryForceAction::HasValidUnit(const CCountryTag& owner, const CCountryTag& country, bool onlyCountry) const
{
	const CUnit* unit = FindUnit();
	return unit != nullptr && unit->GetCountry() == owner && IsValidExpeditionaryArmy(*unit, country, onlyCountry);
}

std::string CExpeditionaryForceAction::Describe(const char* key, const char* keyWithoutUnit) const
{
	// When the army can no longer be found, the text falls back to the key that names just the
	// recipient.
	if (const CUnit* unit = FindUnit())
		return Localise2(key, "WHO", GetRecipient().GetName(), "UNIT", unit->GetName());
	return LocaliseWho(keyWithoutUnit);
}

std::string CExpeditionaryForceAction::LocaliseWho(const char* key) const
{
	return Localise1(key, "WHO", GetRecipient().GetName());
}

void CExpeditionaryForceAction::HandOver(const CCountryTag* newOwner, bool onlyCountry, const char* firstType,
	const char* secondType, const char* otherType) const
{
	CUnit* unit = FindUnit();
	if (unit == nullptr)
		return;
	// The name and location are collected before the transfer, so the news describes the army as
	// it stood before changing hands.
	CMessageParameterList parameters = MakeNewsParameters("MESSAGE_HEAD_CHAN");
	parameters.Add("UNIT", unit->GetName());
	CProvince* location = unit->GetLocation();
	parameters.Add("UNIT_LOCATION", location != nullptr ? location->GetName() : std::string());
	// A null new owner transfers nothing, and only the news is posted.
	if (newOwner != nullptr)
		TransferExpeditionaryForce(*unit, *newOwner, onlyCountry, nullptr);
	PostNews(ChooseNewsType(GetOriginal(), GetRecipient(), firstType, secondType, otherType), parameters, location);
}
