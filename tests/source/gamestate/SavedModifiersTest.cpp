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

namespace
{
// The text without every block of that key, as a save written before the key was kept.
std::string WithoutBlocks(std::string text, const std::string& key)
{
	for (std::size_t at = text.find("\t" + key + "=\n"); at != std::string::npos; at = text.find("\t" + key + "=\n"))
	{
		const std::size_t line = text.rfind('\n', at) + 1;
		const std::string indent = text.substr(line, at + 1 - line);
		const std::size_t end = text.find("\n" + indent + "}\n", at);
		text.erase(line, end + indent.size() + 3 - line);
	}
	return text;
}
}

// A running game keeps the sums of its last rebuild while what they come from moves on; a loaded game goes on with
// those sums, not with a rebuild. A save written before the sums were kept has them rebuilt.
TEST_F(CSavedModifiersTest, ALoadedGameGoesOnWithTheSumsOfTheLastRebuild)
{
	CCountry& france = *Country(FRA);
	france.AddWarExhaustion(CFixedPoint(10));
	const std::vector<CFixedPoint> stale = Values(france.GetModifier());
	const std::string saved = CSaveGameFiles::WriteText(*m_State);
	Reload(saved);
	EXPECT_EQ(Values(france.GetModifier()), stale);
	EXPECT_EQ(CSaveGameFiles::WriteText(*m_State), saved);
	france.UpdateModifiers();
	const std::vector<CFixedPoint> rebuilt = Values(france.GetModifier());
	EXPECT_NE(rebuilt, stale) << "war exhaustion costs tax";

	const std::string older = WithoutBlocks(saved, "summed_modifier");
	ASSERT_EQ(older.find("summed_modifier"), std::string::npos);
	Reload(older);
	EXPECT_EQ(Values(france.GetModifier()), rebuilt);
}

// The losses not yet charged to war exhaustion, the dominance last counted and the figures due for a rebuild go
// through a save; the figures are rebuilt, with the sums, at the next hour, as the running game rebuilds them.
TEST_F(CSavedModifiersTest, LossesDominanceAndStaleFiguresGoThroughTheSave)
{
	CCountry& france = *Country(FRA);
	france.AddTricklebackManpower(700);
	france.SetLandDominance(true, CFixedPoint(1));
	france.AddWarExhaustion(CFixedPoint(10));
	france.SetCachedDataDirty();
	const std::string saved = CSaveGameFiles::WriteText(*m_State);
	for (const char* kept : {"accumulated_casualties=700", "dominance_standing=", "land=yes", "figures_stale=yes"})
		EXPECT_NE(saved.find(kept), std::string::npos) << kept;
	Reload(saved);
	EXPECT_EQ(france.GetAccumulatedCasualties(), 700);
	EXPECT_TRUE(france.HasLandDominance());
	EXPECT_EQ(france.GetLandDominance(), CFixedPoint(1));
	EXPECT_TRUE(france.IsCachedDataDirty());
	EXPECT_EQ(CSaveGameFiles::WriteText(*m_State), saved);
	m_State->HourlyTick(m_State->GetChecksumList(), false);
	EXPECT_FALSE(france.IsCachedDataDirty());
	EXPECT_FALSE(france.IsModifierFromSave()) << "rebuilt with the figures";
}
