// Armies and navies raised in tests as the game raises them: ids from the game state's unit counter, in their
// country's list and their province, with one regiment or ship of each brigade template named.
#pragma once

#include "country/Country.h"
#include "gamestate/GameState.h"
#include "map/Province.h"
#include "military/SubUnit.h"
#include "rules/BrigadeDatabase.h"

#include <string>
#include <vector>

// A regiment or squadron of the brigade template at full strength, of the country.
inline CSubUnit* NewSubUnit(const char* brigade, const CCountryTag& country)
{
	auto* subUnit = new CSubUnit();
	subUnit->SetTemplate(CBrigadeDatabase::GetInstance()->GetBrigade(brigade));
	subUnit->SetCountry(country);
	subUnit->Create(CGameState::GetInstance()->NewUnitId());
	return subUnit;
}

template <class T>
T* RaiseUnit(CCountry& country, CProvince& province, const std::vector<const char*>& brigades, const std::string& name)
{
	auto* unit = new T();
	unit->Create(CGameState::GetInstance()->NewUnitId());
	unit->SetName(name);
	country.AddUnit(unit);
	unit->SetLocation(&province, false);
	for (const char* brigade : brigades)
		unit->AddSubUnits({NewSubUnit(brigade, country.GetTag())});
	unit->RecomputeSupplyNeeds();
	return unit;
}
