/*
 * Hands control of the scope's province to a country, dated with the current game day. The target
 * is settled at run time from the stored tag and the scope.
 */
#include "effects/ChangeControllerEffect.h"

#include "effects/ScriptScope.h"
#include "gamestate/GameState.h"
#include "map/Province.h"
#include "rules/Localise.h"
#include "script/Token.h"

void CChangeControllerEffect::ReadValue(const CToken& value)
{
	m_Tag = ReadCountryValue(value);
	// "this" and "from" are exempt because their country is known only once there is a scope.
	if (!IsThis() && !IsFrom() && !m_Tag.IsValid())
		ReportValue("Unknown country tag '" + value.text + "' in a change of controller; the effect does nothing,");
}

void CChangeControllerEffect::Execute(CScriptScope& scope, int)
{
	CProvince* province = scope.FindProvince();
	const CCountryTag target = GetCountryValue(scope, m_Tag);
	// Nobody takes control for a country that does not exist.
	if (province != nullptr && target.IsValid())
		province->SetController(target, CGameState::GetInstance()->GetDate(), true);
}

std::string CChangeControllerEffect::GetText(CScriptScope& scope, const std::string&, int)
{
	const CProvince* province = scope.FindProvince();
	const CCountryTag target = GetCountryValue(scope, m_Tag);
	// A target that already controls the province gives no line, since nothing would change hands.
	if (province == nullptr || !target.IsValid() || province->GetController() == target)
		return std::string();
	return Line(Localise2("CHANGE_CONTROLLER_EFFECT", "WHERE", GetWhereText(scope), "WHO", "\xA7Y" + target.GetName() + "\xA7W"));
}
