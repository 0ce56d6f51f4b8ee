// The diplomacy tab drawn on headless OpenGL for FRA at 1805.3.4: the tab showing GBR, and the action panel beside
// it towards VAL with the first request that may be sent pending.

#include "PanelWorldFixture.h"

#include "country/Country.h"
#include "diplomacy/DiplomaticAction.h"
#include "gui/FixedWindow.h"
#include "panels/CountryDiplomacyView.h"
#include "panels/DiplomacyActionEntry.h"

namespace
{
class DiplomacyPixelTest : public CPanelWorldFixture
{
protected:
	void SetUp() override
	{
		SetUpWorld(true, {"countryviews.gfx", "frontend.gfx", "countryideas.gui", "countrydiplomacy.gui"});
		for (CCountry* country : CGameState::GetInstance()->GetCountries())
			if (country != nullptr)
				country->UpdateDominance();
		Player().GetCountry()->AddEnvoys(0, CFixedPoint(3));
		m_View = std::make_unique<CCountryDiplomacyView>(*m_Context);
		m_View->Show();
		m_View->SelectCountry(Tag("GBR").GetCountry());
		m_View->Update();
	}

	void TearDown() override
	{
		m_View.reset();
		CPanelWorldFixture::TearDown();
	}

	// Drawn twice, so that every text has its picture.
	::testing::AssertionResult Matches(const std::string& name)
	{
		m_View->Update();
		DrawFrame();
		return MatchesReference(DrawFrame(), TEST_DATA_DIR "/" + name);
	}

	std::unique_ptr<CCountryDiplomacyView> m_View;
};
}

TEST_F(DiplomacyPixelTest, TheTabShowingGbr)
{
	EXPECT_TRUE(Matches("country_diplomacy_gbr.png"));
}

TEST_F(DiplomacyPixelTest, TheActionPanelTowardsValdoriaWithAPendingRequest)
{
	m_View->SelectCountry(Tag("VAL").GetCountry());
	m_View->Update();
	for (CDiplomacyActionEntry* entry : m_View->GetActionEntries())
		if (m_View->GetPendingAction() == nullptr && entry->IsButtonEnabled() && entry->GetAction().NeedsAnswer() &&
			entry->GetAction().CheckRules())
			entry->OnClicked();
	ASSERT_NE(m_View->GetPendingAction(), nullptr);
	const SPoint at = m_View->GetWindow()->GetPosition();
	m_View->GetWindow()->SetPosition(SPoint{at.x - 400, at.y});
	EXPECT_TRUE(Matches("country_diplomacy_actions_val.png"));
}
