/*
 * Runs or describes the children for each land province that passes the limit, on one copy of the
 * scope whose province changes with each step. The description joins the texts province by
 * province, without a header.
 */
#include "effects/AnyProvinceEffect.h"

#include "effects/ScriptScope.h"
#include "gamestate/GameState.h"
#include "map/Province.h"
#include "map/ProvinceTemplate.h"

namespace
{
// The land provinces of the game from id 1 on.
std::vector<int> LandProvinces()
{
	// Stays empty while no game state exists, so the effect can be described before a game is
	// created.
	std::vector<int> ids;
	const CGameState* state = CGameState::GetInstanceIfCreated();
	if (state == nullptr)
		return ids;
	const std::vector<CProvince*>& provinces = state->GetProvinces();
	for (size_t id = 1; id < provinces.size(); ++id)
	{
		// The index in the list serves as the province id; empty slots and provinces without a
		// template are passed over.
		const CProvinceTemplate* provinceTemplate = provinces[id] ? provinces[id]->GetTemplate() : nullptr;
		if (provinceTemplate && provinceTemplate->IsLand())
			ids.push_back(static_cast<int>(id));
	}
	return ids;
}
}

void CAnyProvinceEffect::Execute(CScriptScope& scope, int flag)
{
	CScriptScope copy(scope);
	for (int province : LandProvinces())
	{
		copy.SetProvinceId(province);
		if (LimitHolds(copy))
			RunChildren(copy, flag);
	}
}

std::string CAnyProvinceEffect::Describe(CScriptScope& scope, int depth, const std::string& pending, int flag)
{
	std::string text;
	CScriptScope copy(scope);
	for (int province : LandProvinces())
	{
		copy.SetProvinceId(province);
		if (LimitHolds(copy))
			text += DescribeChildren(copy, depth, pending, flag);
	}
	return text;
}
