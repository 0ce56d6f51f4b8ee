/*
 * Checks that the war buttons offer one enemy leader, open and close that enemy's overview in
 * turn, and read an enemy only from a well-formed scope. The fixture installs its views maker
 * before a test calls Start, so button presses reach a recorder that keeps an open flag and logs
 * openings. The scope test starts no game and needs only the country database.
 */
#include "InGameFixture.h"

#include "application/InGameViews.h"
#include "application/WarOverviewButtons.h"
#include "country/Country.h"
#include "country/CountryDatabase.h"
#include "gui/GuiObject.h"
#include "gui/DeclaredControls.h"
#include "gui/FixedWindow.h"
#include "diplomacy/War.h"

namespace
{
	// Views that only note which war overview the state asked for.
	class CWarButtonsTestViews : public CInGameViews
	{
	public:
		void OpenWarOverview(const CCountryTag& enemy) override
		{
			Opened().push_back(enemy.GetLetters());
			m_Open = true;
		}
		bool IsWarOverviewOpen() const override { return m_Open; }
		void CloseWarOverview() override { m_Open = false; }
		// Static because the maker gives each views object away and the test keeps no pointer to
		// it; the list outlives them, so SetUp must clear it.
		static std::vector<std::string>& Opened()
		{
			static std::vector<std::string> opened;
			return opened;
		}

	private:
		bool m_Open = false;
	};

	CCountryTag WarButtonsTag(const char* letters) { return CountryDatabase::GetInstance()->FindValidTag(letters); }
}

class WarOverviewButtonsTest : public InGameIdlerTest
{
protected:
	void SetUp() override
	{
		InGameIdlerTest::SetUp();
		CWarButtonsTestViews::Opened().clear();
		CInGameViews::SetMaker([] { return std::make_unique<CWarButtonsTestViews>(); });
	}
	void TearDown() override
	{
		InGameIdlerTest::TearDown();
		// The maker is set through a static call and would otherwise stay in place for later
		// tests.
		CInGameViews::SetMaker(nullptr);
	}
};

TEST_F(WarOverviewButtonsTest, OneButtonPerEnemyLeaderTogglesItsWarOverview)
{
	Start();
	// FRA attacks GBR, and HAL joins GBR: only GBR leads its side.
	auto war = std::make_unique<CWar>(WarButtonsTag("FRA"), WarButtonsTag("GBR"));
	war->AddAttacker(WarButtonsTag("FRA"));
	war->AddDefender(WarButtonsTag("GBR"));
	war->AddDefender(WarButtonsTag("HAL"));
	m_State->AddWar(std::move(war));
	Frames(1);
	const CWarOverviewButtons* buttons = m_Idler->GetWarButtons();
	ASSERT_NE(buttons, nullptr);
	ASSERT_EQ(buttons->GetButtons().size(), 1u) << "GBR leads the defenders; HAL does not";
	CGuiObject* button = buttons->GetButtons().front();
	EXPECT_EQ(button->GetScope(), "waroverview_" + std::to_string(WarButtonsTag("GBR").GetIndex()));
	// Three presses take the flag to true, false and true again; only openings are recorded, hence
	// GBR twice.
	m_Idler->GetWarButtons()->OnItem(button);
	m_Idler->GetWarButtons()->OnItem(button);
	m_Idler->GetWarButtons()->OnItem(button);
	EXPECT_EQ(CWarButtonsTestViews::Opened(), (std::vector<std::string>{"GBR", "GBR"}));
}

TEST_F(WarOverviewButtonsTest, ScopesOutsideTheCountriesNameNoEnemy)
{
	const int count = CountryDatabase::GetInstance()->GetCount();
	// Index 0 and the index equal to the count lie just outside the countries; 99999999999999
	// exceeds a 32-bit int, and 12x has a trailing letter.
	const struct
	{
		std::string scope;
		bool valid;
	} cases[] = {{"waroverview_" + std::to_string(WarButtonsTag("GBR").GetIndex()), true}, {"waroverview_0", false},
		{"waroverview_" + std::to_string(count), false}, {"waroverview_-3", false}, {"waroverview_", false},
		{"waroverview_99999999999999", false}, {"waroverview_12x", false}, {"shield", false}};
	for (const auto& c : cases)
		EXPECT_EQ(CWarOverviewButtons::EnemyOfScope(c.scope).IsValid(), c.valid) << c.scope;
}
