/*
 * Renames the scope's province and has the idler bring what it shows into line.
 */
#include "effects/ChangeProvinceNameEffect.h"

#include "effects/ScriptScope.h"
#include "gamestate/GameState.h"
#include "gamestate/IdlerServices.h"
#include "map/Province.h"
#include "rules/Localise.h"
#include "script/Token.h"

void CChangeProvinceNameEffect::ReadValue(const CToken& value)
{
	m_Name = value.text;
}

void CChangeProvinceNameEffect::Execute(CScriptScope& scope, int)
{
	CProvince* province = scope.FindProvince();
	if (province == nullptr || province->GetTemplate() == nullptr)
		return;
	province->SetName(m_Name, true);
	CGameState* state = CGameState::GetInstance();
	// Follows SetName, so the idler is told of the province when the new name is already in place.
	// The province view is refreshed only if the local player owns the province.
	state->GetIdler()->UpdateProvinceName(province->GetId());
	if (province->HasOwner() && province->GetOwner() == state->GetPlayerTag())
		state->GetIdler()->RefreshProvinceView(province->GetId());
}

std::string CChangeProvinceNameEffect::GetText(CScriptScope& scope, const std::string&, int)
{
	const CProvince* province = scope.FindProvince();
	// The old name is read from the province itself, so the text must be made before Execute runs.
	const std::string old = province != nullptr ? province->GetName() : std::string();
	return Line(Localise2("RENAME_PROV_EFF", "OLD", old, "NEW", m_Name));
}
