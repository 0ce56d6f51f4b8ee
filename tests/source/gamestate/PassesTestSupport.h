// The world of the tests of the game's periodic passes: the economy tests' running game (Frankmark the player's,
// Brennish Crown, Venmark, the rebels, provinces 0 to 5) with the texts and message types of wars and peace, and
// helpers that start wars and raise armies and navies.
#pragma once

#include "../country/EconomyTestSupport.h"

#include "diplomacy/War.h"
#include "military/Army.h"
#include "military/Navy.h"
#include "military/SubUnit.h"
#include "rules/BrigadeDatabase.h"

#include <initializer_list>
#include <memory>

class CPassesTest : public CEconomyTest
{
protected:
	void SetUp() override
	{
		CEconomyTest::SetUp();
		CTextDatabase::Create("FRA;Frankmark;\nGBR;Brennish Crown;\nVEN;Venmark;\nREB;Rebels;\nAND;and;\n"
							  "MESSAGE_HEAD_MARS;The Marshal's Office;\n",
			1);
		auto types = ReaderOver("WHITEPEACEWE = { log = yes }\nWHITEPEACEOTHER = { log = yes }\n", "messagetypes.txt");
		CMessageHandler::GetInstance()->ReadMessageTypes(*types);
	}

	void TearDown() override
	{
		CEconomyTest::TearDown();
		CBrigadeDatabase::DestroyInstance();
	}

	// A war of the attackers against the defenders whose last action was on the date.
	CWar& StartWar(std::initializer_list<const char*> attackers, std::initializer_list<const char*> defenders,
		const char* actionDate)
	{
		CWar& war = *m_State->AddWar(std::make_unique<CWar>(Tag(*attackers.begin()), Tag(*defenders.begin())));
		war.SetActionDate(CDate::FromString(actionDate));
		for (const char* tag : attackers)
			war.AddAttacker(Tag(tag));
		for (const char* tag : defenders)
			war.AddDefender(Tag(tag));
		return war;
	}

	// A new army or navy of the country, with its id, standing in the province.
	template <class Unit = CArmy>
	Unit& Raise(const char* country, int province)
	{
		Unit* unit = new Unit();
		unit->Create(m_State->NewUnitId());
		Country(country).AddUnit(unit);
		unit->SetLocation(&Province(province), false);
		return *unit;
	}

	// A regiment of a real template and the given strength, of the country.
	CSubUnit* Regiment(const char* country, double strength)
	{
		CSubUnit* subUnit = new CSubUnit();
		subUnit->SetTemplate(&m_Brigade);
		subUnit->SetCountry(Tag(country));
		subUnit->SetStrength(Fixed(strength));
		return subUnit;
	}

	CBrigade m_Brigade{"FRA"};
};
