/*
 * Reads and checks a province id, and gives derived effects a lookup and a text helper for merged
 * lines.
 */
#include "effects/ProvinceIdEffect.h"

#include "gamestate/GameState.h"
#include "map/Province.h"
#include "rules/Localise.h"
#include "script/Token.h"

void CProvinceIdEffect::ReadValue(const CToken& value)
{
	ReadProvinceId(value);
}

void CProvinceIdEffect::ReadProvinceId(const CToken& value)
{
	m_Value = ReadIntValue(value);
	// The id stays stored after the report, so code that executes the effect must still handle a
	// null from FindGameProvince.
	if (!IsOnMap(m_Value))
		ReportValue("Province " + value.text + " is not on the map; the effect does nothing,");
}

CProvince* CProvinceIdEffect::FindGameProvince(int id)
{
	const CGameState* state = CGameState::GetInstanceIfCreated();
	return state ? state->FindProvince(id) : nullptr;
}

bool CProvinceIdEffect::IsOnMap(int id)
{
	const CGameState* state = CGameState::GetInstanceIfCreated();
	// Before a game exists or its provinces are loaded an id cannot be judged, so it passes
	// instead of causing a false report.
	return state == nullptr || state->GetProvinces().empty() || state->FindProvince(id) != nullptr;
}

std::string CProvinceIdEffect::GetRunText(const char* key, const char* variable, const std::string& pending,
										  const std::string& group)
{
	static const std::string separator = "\xA7W,\xA7Y ";
	std::string names = pending + group;
	// An empty group means the last effect added no name, which leaves the previous separator
	// dangling: pending "A" plus separator is cut back to "A".
	if (group.empty() && names.size() >= separator.size() &&
		names.compare(names.size() - separator.size(), separator.size(), separator) == 0)
		names.resize(names.size() - separator.size());
	if (names.empty())
		return std::string();
	return Line(Localise1(key, variable, "\xA7Y" + names + "\xA7W"));
}
