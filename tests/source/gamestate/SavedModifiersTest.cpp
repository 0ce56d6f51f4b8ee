// The summed modifiers of countries and provinces are not saved but worked out again at load: a game loaded from a
// save must hold the values the running game holds.
#include "../military/MilitaryTestWorld.h"

#include "core/SynchedRandom.h"
#include "gamestate/SaveGameFiles.h"
#include "rules/ModifierDatabase.h"
#include "rules/ModifierKey.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Every land province gives tax and supply, which its controller sums; war exhaustion costs tax.
constexpr const char* kModifiers = "base_values = { max_war_exhaustion = 20 }\n"
								   "war_exhaustion = { global_tax_modifier = -0.01 }\n"
								   "land_province = { supply_limit = 1 tax_income = 1 }\n";
}

class CSavedModifiersTest : public CMilitaryTestWorld
{
protected:
	void SetUp() override
	{
		CMilitaryTestWorld::SetUp();
		m_State = CGameState::GetInstance();
		m_State->SetCountries(CountryDatabase::GetInstance()->GetCountries());
		SetSynchedRandomSeed(99);
		SetSynchedRandomDrawCount(0);
		RestoreSynchedRandom();
		m_State->SetStartDate(CDate::FromString("1700.1.1"));
		m_State->SetDate(CDate::FromString("1703.5.9.11"));
		auto modifiers = ReaderOver(kModifiers, "static_modifiers.txt");
		CModifierDatabase::GetInstance()->ReadFile(*modifiers);
		Province(1)->SetBaseTax(CFixedPoint(6), false);
		Province(2)->SetBaseTax(CFixedPoint(4), false);
		// As the running game holds them after a monthly pass: the provinces, then the countries that sum them.
		for (CProvince* province : m_State->GetProvinces())
		{
			if (province != nullptr)
				province->UpdateModifiers();
		}
		for (CCountry* country : CountryDatabase::GetInstance()->GetCountries())
		{
			if (country != nullptr)
				country->UpdateModifiers();
		}
	}

	void TearDown() override
	{
		CModifierDatabase::DestroyInstance();
		CMilitaryTestWorld::TearDown();
	}

	static std::vector<CFixedPoint> Values(const CModifier& modifier)
	{
		return std::vector<CFixedPoint>(modifier.GetValues(), modifier.GetValues() + NUM_MODIFIER_KEYS);
	}

	void Reload(const std::string& saved)
	{
		std::string error;
		ASSERT_TRUE(m_State->LoadSaveGame(saved, "test.vrn", error)) << error;
	}

	CGameState* m_State = nullptr;
};

// The loaded countries sum their provinces' parts, as the running ones do.
TEST_F(CSavedModifiersTest, ALoadedGameHoldsTheModifiersOfTheRunningGame)
{
	const std::vector<CFixedPoint> country = Values(Country(FRA)->GetModifier());
	const std::vector<CFixedPoint> province = Values(Province(1)->GetModifier());
	ASSERT_EQ(country[MODIFIER_TAX_INCOME], CFixedPoint(2)) << "both provinces of FRA count";
	const CFixedPoint tax = Country(FRA)->GetProvinceTaxIncome();
	Reload(CSaveGameFiles::WriteText(*m_State));
	EXPECT_EQ(Values(Country(FRA)->GetModifier()), country);
	EXPECT_EQ(Values(Province(1)->GetModifier()), province);
	EXPECT_EQ(Country(FRA)->GetProvinceTaxIncome(), tax);
}
