/*
 * Keeps the flag's name as read and sets or clears it in whichever flag set is passed in.
 */
#include "effects/FlagEffect.h"

#include "country/Country.h"
#include "effects/ScriptScope.h"
#include "gamestate/GameState.h"
#include "map/Province.h"
#include "rules/Flags.h"
#include "script/Token.h"

void CFlagEffect::ReadValue(const CToken& value)
{
	m_Name = value.text;
}

void CFlagEffect::SetIn(CFlags& flags) const
{
	flags.SetFlag(m_Name, CGameState::GetInstance()->GetDate());
}

void CFlagEffect::ClearIn(CFlags& flags) const
{
	// An unknown flag is set first so that it has an entry with today's date; a known one is
	// cleared without being set again.
	if (flags.GetFlag(m_Name) == nullptr)
		SetIn(flags);
	flags.ClearFlag(m_Name);
}

CFlags& CFlagEffect::CountryFlags(CScriptScope& scope)
{
	return scope.FindCountry()->GetFlags();
}

CFlags* CFlagEffect::ProvinceFlags(CScriptScope& scope)
{
	CProvince* province = scope.FindProvince();
	return province != nullptr ? &province->GetFlags() : nullptr;
}
