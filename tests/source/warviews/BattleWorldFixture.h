// The panels' sample world at 1805.3.4 with the battle views' interface read, and a land battle in province 307:
// GBR's army from the 1805 order of battle attacks FRA's army that stands there.
#pragma once

#include "../panels/PanelWorldFixture.h"

#include "country/Country.h"
#include "gui/DeclaredControls.h"
#include "gui/FixedWindow.h"
#include "gui/Icon.h"
#include "gui/InstantTextBox.h"
#include "gui/TextBox.h"
#include "military/Army.h"
#include "military/CombatSide.h"
#include "military/LandCombat.h"
#include "military/NavalCombat.h"
#include "military/Siege.h"
#include "military/Unit.h"
#include "script/IdRegistry.h"

class CBattleWorldFixture : public CPanelWorldFixture
{
protected:
	void SetUpBattleWorld(bool pixels)
	{
		InitIds(0, 1);
		m_InterfaceFiles.insert(m_InterfaceFiles.end(), {"combatview.gfx", "combatview.gui"});
		SetUpWorld(pixels);
		if (HasFatalFailure())
			return;
		for (const char* letters : {"FRA", "GBR"})
			Tag(letters).GetCountry()->LoadOrderOfBattle();
	}

	void TearDown() override
	{
		m_Battle.reset();
		m_Siege.reset();
		m_SeaBattle.reset();
		CPanelWorldFixture::TearDown();
		ShutdownIds();
	}

	// The first army (or navy) of the country.
	CUnit* FirstUnitOf(const char* letters, bool navy)
	{
		CCountry* country = Tag(letters).GetCountry();
		for (CUnit* unit : country->GetUnits())
			if (unit->IsNavy() == navy)
				return unit;
		return nullptr;
	}

	// GBR's first army attacks FRA's first army in FRA's army's province; without the attacker the attacking side
	// stays empty.
	void StartLandBattle(bool withAttacker = true)
	{
		m_Defender = FirstUnitOf("FRA", false);
		m_Attacker = FirstUnitOf("GBR", false);
		ASSERT_NE(m_Defender, nullptr);
		ASSERT_NE(m_Attacker, nullptr);
		CProvince* field = m_Defender->GetLocation();
		m_Attacker->SetLocation(field, false);
		m_Battle = std::make_unique<CLandCombat>();
		m_Battle->SetLocation(field);
		m_Battle->CreateSides();
		if (withAttacker)
			m_Battle->AddAttackingUnit(m_Attacker);
		m_Battle->AddDefendingUnit(m_Defender);
	}

	// GBR's first army lays siege to the province of FRA's first army.
	void StartSiege()
	{
		m_Defender = FirstUnitOf("FRA", false);
		m_Attacker = FirstUnitOf("GBR", false);
		ASSERT_NE(m_Defender, nullptr);
		ASSERT_NE(m_Attacker, nullptr);
		CProvince* province = m_Defender->GetLocation();
		m_Attacker->SetLocation(province, false);
		m_Siege = CSiege::Begin(*province, *m_Attacker);
	}

	// GBR's first navy attacks FRA's first navy where FRA's navy lies; without the attacker that side stays empty.
	void StartNavalBattle(bool withAttacker = true)
	{
		m_Defender = FirstUnitOf("FRA", true);
		m_Attacker = FirstUnitOf("GBR", true);
		ASSERT_NE(m_Defender, nullptr);
		ASSERT_NE(m_Attacker, nullptr);
		CProvince* sea = m_Defender->GetLocation();
		m_Attacker->SetLocation(sea, false);
		m_SeaBattle = std::make_unique<CNavalCombat>();
		m_SeaBattle->SetLocation(sea);
		m_SeaBattle->CreateSides();
		if (withAttacker)
			m_SeaBattle->AddAttackingUnit(m_Attacker);
		m_SeaBattle->AddDefendingUnit(m_Defender);
	}

	static void NextHour()
	{
		CGameState* state = CGameState::GetInstance();
		state->SetDate(CDate(state->GetDate().GetHours() + 1));
	}

	static std::string TextOf(const CFixedWindow& window, const std::string& name)
	{
		CGuiObject* element = FindElement(window, name);
		if (auto* text = dynamic_cast<CInstantTextBox*>(element))
			return text->GetText();
		if (auto* text = dynamic_cast<CTextBox*>(element))
			return text->GetText();
		return "<none>";
	}

	static CIcon* IconOf(const CFixedWindow& window, const std::string& name)
	{
		return dynamic_cast<CIcon*>(FindElement(window, name));
	}

	static bool Shown(const CFixedWindow& window, const std::string& name)
	{
		CGuiObject* element = FindElement(window, name);
		return element != nullptr && element->IsVisible();
	}

	CUnit* m_Attacker = nullptr;
	CUnit* m_Defender = nullptr;
	std::unique_ptr<CLandCombat> m_Battle;
	std::unique_ptr<CSiege> m_Siege;
	std::unique_ptr<CNavalCombat> m_SeaBattle;
};
