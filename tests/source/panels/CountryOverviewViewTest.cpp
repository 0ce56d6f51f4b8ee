// The overview tab: the ruler's skills and portrait, the page buttons, the dominance lists with their sorting
// and the decisions with their order and what taking one does.

#include "PanelWorldFixture.h"

#include "../rules/RulesTestSupport.h"
#include "country/Country.h"
#include "country/Monarch.h"
#include "effects/Decision.h"
#include "effects/DecisionDatabase.h"
#include "gamestate/NullIdlerServices.h"
#include "graphics/TextureSprite.h"
#include "gui/DeclaredControls.h"
#include "gui/FixedWindow.h"
#include "gui/GuiButton.h"
#include "gui/Icon.h"
#include "gui/ListBox.h"
#include "map/Province.h"
#include "network/GameInfo.h"
#include "network/Session.h"
#include "panels/CountryOverviewView.h"
#include "panels/DecisionEntry.h"
#include "panels/DominanceProvinceEntry.h"
#include "rules/Localise.h"
#include "rules/ModifierKey.h"

namespace
{
// Exercises the overview tab by changing the player's country, the decision database or the chosen
// page and then reading the controls back. The view does not follow such changes by itself in
// these tests: they call Refresh, sometimes Update too, or open a page before looking. The helpers
// turn the land and decision lists into plain names, so that whole orders can be compared at once.
// The game state and the decision database are shared singletons, so what a test puts there
// outlives its view.
class CountryOverviewViewTest : public CPanelWorldFixture
{
protected:
	void SetUp() override
	{
		SetUpWorld(false, {"countryviews.gfx", "scrollbars.gui", "countryoverview.gui"});
		m_View = std::make_unique<CCountryOverviewView>(*m_Context);
	}

	void TearDown() override
	{
		m_View.reset();
		// The decision test hands the game state a service object that lives on its own stack. It
		// is gone by now, so the pointer is cleared before the fixture goes on.
		CGameState::GetInstance()->SetIdler(nullptr);
		CPanelWorldFixture::TearDown();
	}

	CCountry& Country() { return *Player().GetCountry(); }
	CGuiObject* Main(const char* name) { return FindElement(*m_View->GetMainWindow(), name); }
	void SetRuler(int adm, const std::string& picture)
	{
		auto ruler = std::make_unique<CMonarch>(Player());
		ruler->SetName("Aurel");
		// Only the third skill varies. The first, 4, is the one the diplomatic tooltip test
		// expects to read.
		ruler->SetSkills(4, 6, adm);
		ruler->SetMonarchPicture(picture);
		Country().SetMonarchValue(std::move(ruler), false);
	}
	// The provinces of the land list as shown.
	std::vector<std::string> LandNames()
	{
		std::vector<std::string> names;
		for (const CDominanceProvinceEntry* entry : m_View->GetLandEntries())
			names.push_back(entry->GetProvince()->GetName());
		return names;
	}
	std::vector<std::string> DecisionNames()
	{
		std::vector<std::string> names;
		// The list is looked up anew on each call, because taking a decision builds the tab again.
		auto* list = dynamic_cast<CListBox*>(FindElement(*m_View->GetMainWindow()->GetSubWindow("decisions_window"), "decisions_listbox"));
		for (CWindowHandle* row : list->GetRows())
		{
			auto* entry = dynamic_cast<CDecisionEntry*>(row);
			const bool enabled = !dynamic_cast<CGuiControl*>(FindElement(*entry->GetWindow(), "decision_execute"))->IsDisabled();
			// The mark tells whether the row's execute button can be pressed: "+" for enabled, "-"
			// for disabled.
			names.push_back(entry->GetDecision()->GetName() + (enabled ? "+" : "-"));
		}
		return names;
	}
	static void ReadTestDecisions()
	{
		// Clearing first leaves only the five decisions below: b and d are allowed, a and c are
		// possible but not allowed, and e fails its potential.
		CDecisionDatabase::GetInstance()->Clear();
		CDecisionDatabase::GetInstance()->ReadFile(*ReaderOver(
			"country_decisions = {\n"
			"\tdecision_a = { potential = { always = yes } allow = { always = no } }\n"
			"\tdecision_b = { potential = { always = yes } allow = { always = yes } effect = { set_country_flag = took_b } }\n"
			"\tdecision_c = { potential = { always = yes } allow = { always = no } }\n"
			"\tdecision_d = { potential = { always = yes } allow = { always = yes } effect = { set_country_flag = took_d } }\n"
			"\tdecision_e = { potential = { always = no } }\n"
			"}\n",
			"decisions/test.txt"));
	}

	std::unique_ptr<CCountryOverviewView> m_View;
};
}

TEST_F(CountryOverviewViewTest, SkillIconsShowTheValueLessTwoWithinZeroToSix)
{
	// The frame is the skill less two, held between 0 and 6: 5 gives 3, 0 would give -2 and stops
	// at 0, and 9 would give 7 and stops at 6. The pairs 2 to 0 and 8 to 6 are the exact edges.
	for (const auto& [adm, frame] : {std::pair{5, 3}, std::pair{0, 0}, std::pair{9, 6}, std::pair{2, 0}, std::pair{8, 6}})
	{
		SetRuler(adm, "");
		m_View->Refresh();
		EXPECT_EQ(dynamic_cast<CIcon*>(Main("administration_skill"))->GetFrame(), frame) << "ADM " << adm;
	}
}

TEST_F(CountryOverviewViewTest, APortraitNameOutsideThePortraitsFolderFallsBackToTheKing)
{
	struct
	{
		const char* picture;
		const char* file;
	} cases[] = {
		{"", "/portraits/FRA_King.tga"},
		{"GBR_King", "/portraits/GBR_King.tga"},
		{"../../secret", "/portraits/FRA_King.tga"},
		{"sub/dir", "/portraits/FRA_King.tga"},
		{"C:\\x", "/portraits/FRA_King.tga"},
	};
	for (const auto& c : cases)
	{
		SetRuler(5, c.picture);
		EXPECT_TRUE(CCountryOverviewView::GetPortraitFile(Country()).ends_with(c.file)) << c.picture;
	}
	SetRuler(5, "");
	m_View->Refresh();
	auto* sprite = dynamic_cast<CTextureSprite*>(dynamic_cast<CIcon*>(Main("ruler_portrait"))->GetSpriteObject());
	ASSERT_NE(sprite, nullptr);
	EXPECT_TRUE(sprite->GetTextureFile().ends_with("portraits/FRA_King.tga")) << sprite->GetTextureFile();
	m_View->Refresh();
	// Comparing the pointers shows that a refresh with an unchanged portrait keeps the sprite
	// object instead of replacing it.
	EXPECT_EQ(dynamic_cast<CIcon*>(Main("ruler_portrait"))->GetSpriteObject(), sprite) << "the same picture is loaded once";
	SetRuler(5, "GBR_King");
	m_View->Refresh();
	sprite = dynamic_cast<CTextureSprite*>(dynamic_cast<CIcon*>(Main("ruler_portrait"))->GetSpriteObject());
	EXPECT_TRUE(sprite->GetTextureFile().ends_with("portraits/GBR_King.tga")) << sprite->GetTextureFile();
}

TEST_F(CountryOverviewViewTest, WithoutPotentialDecisionsTheDecisionsButtonIsDisabled)
{
	m_View->Refresh();
	m_View->Update();
	// The world's own decisions have to offer at least one here, or the disabled button further
	// down would prove nothing.
	EXPECT_GE(m_View->GetDecisionCount(), 1);
	EXPECT_FALSE(dynamic_cast<CGuiControl*>(Main("decisions_button"))->IsDisabled());
	CDecisionDatabase::GetInstance()->Clear();
	m_View->Refresh();
	m_View->Update();
	EXPECT_EQ(m_View->GetDecisionCount(), 0);
	EXPECT_TRUE(dynamic_cast<CGuiControl*>(Main("decisions_button"))->IsDisabled());
}

TEST_F(CountryOverviewViewTest, PagesSwitchByNumberAndOtherPagesChangeNothing)
{
	m_View->SelectPage(1);
	EXPECT_TRUE(m_View->IsDecisionsPage());
	// Frame 2 marks the button of the page that is open.
	EXPECT_EQ(dynamic_cast<CGuiButton*>(Main("decisions_button"))->GetFrame(), 2);
	// Page 2 does not exist here, so the decisions page has to stay open.
	m_View->SelectPage(2);
	EXPECT_TRUE(m_View->IsDecisionsPage());
	m_View->SelectPage(0);
	EXPECT_TRUE(m_View->IsDominancePage());
	EXPECT_EQ(dynamic_cast<CGuiButton*>(Main("dominance_button"))->GetFrame(), 2);
}

TEST_F(CountryOverviewViewTest, TheOwnerSortReversesOnTheSecondClick)
{
	ASSERT_GE(Country().GetLandDominanceObjectives().size(), 3U);
	CProvince& held = Province(Country().GetLandDominanceObjectives().front());
	const CCountryTag dunmoor = Tag("DUN");
	// The old overlord is kept so that the last line can put it back.
	const CCountryTag overlord = dunmoor.GetCountry()->GetOverlordTag();
	dunmoor.GetCountry()->SetOverlordTag(Tag("CAS"));
	// The province is held by DUN, whose overlord is now CAS, so the list should count it as held
	// by CAS.
	held.SetController(dunmoor, CGameState::GetInstance()->GetDate(), false);
	m_View->Refresh();
	std::vector<std::string> byName = LandNames();
	EXPECT_TRUE(std::is_sorted(byName.begin(), byName.end())) << "a refill sorts by the stored key";
	m_View->SortLandByController();
	// This reference is used again after the next sort, where it has to show the list in its new
	// order.
	const auto& entries = m_View->GetLandEntries();
	EXPECT_TRUE(std::is_sorted(entries.begin(), entries.end(), CompareProvinceEntriesByController));
	EXPECT_EQ(entries.front()->GetDominatingController().GetText(), "CAS") << "the vassal's province is its overlord's";
	EXPECT_EQ(entries.front()->GetTooltip(*entries.front()->GetWindow()).text,
		Localise2("CV_DOMPROV_INFO", "PROV_NAME", held.GetName(), "PROV_OWNER", Tag("CAS").GetName()));
	m_View->SortLandByController();
	// Reading from the back must give the ascending order, which means the list itself now
	// descends.
	EXPECT_TRUE(std::is_sorted(entries.rbegin(), entries.rend(), CompareProvinceEntriesByController));
	m_View->SortLandByName();
	EXPECT_EQ(LandNames(), byName);
	dunmoor.GetCountry()->SetOverlordTag(overlord);
}

TEST_F(CountryOverviewViewTest, AllowedDecisionsComeFirstInReverseOrderAndTakingOnePostsIt)
{
	ReadTestDecisions();
	m_View->ShowDecisionsPage();
	// The allowed ones come first and run backwards, d before b, while the others keep their file
	// order, a before c. Decision e is absent because its potential fails.
	EXPECT_EQ(DecisionNames(), (std::vector<std::string>{"decision_d+", "decision_b+", "decision_a-", "decision_c-"}));
	// The services hold a pointer to the session, so the session is declared first and outlives
	// them.
	CSession session(CGameInfo("single", "", 0, "game", 0, BASIC_TYPE_LOCAL));
	CNullIdlerServices services(&session);
	CGameState::GetInstance()->SetIdler(&services);
	auto* list = dynamic_cast<CListBox*>(FindElement(*m_View->GetMainWindow()->GetSubWindow("decisions_window"), "decisions_listbox"));
	CWindowHandle* first = list->GetRows().front();
	dynamic_cast<CDecisionEntry*>(first)->OnExecute();
	// The tab has been built again by now, so the list and row pointers taken above must not be
	// used any more.
	EXPECT_NE(m_View->GetMainWindow(), nullptr);
	EXPECT_TRUE(m_View->IsVisible()) << "the tab is built again and shown";
	EXPECT_TRUE(m_View->IsDecisionsPage());
	EXPECT_EQ(DecisionNames().size(), 4U);
	// Executing only posts the decision; the flag is checked after the session has had its update.
	// Just took_d may be set, as decision_d was the first row.
	session.Update();
	EXPECT_TRUE(Country().GetFlags().HasFlag("took_d"));
	EXPECT_FALSE(Country().GetFlags().HasFlag("took_b"));
}

TEST_F(CountryOverviewViewTest, TheDiplomaticSkillTooltipAddsTheWholeModifierOnlyWhenThereIsOne)
{
	SetRuler(5, "");
	CGuiObject& skill = *Main("diplomatic_skill");
	Country().GetModifier().SetValue(MODIFIER_DIPLOMATIC_SKILL, CFixedPoint());
	EXPECT_EQ(m_View->GetTooltip(skill).text, Localise1Text("COURT_DIP", "VALUE", 4));
	// Raw values count thousandths, so 1500 is 1.5 and the tooltip shows only the whole part, 1.
	// With a modifier of zero the text is the first line alone.
	Country().GetModifier().SetValue(MODIFIER_DIPLOMATIC_SKILL, CFixedPoint::FromRaw(1500));
	const std::string text = m_View->GetTooltip(skill).text;
	EXPECT_TRUE(text.starts_with(Localise1Text("COURT_DIP", "VALUE", 4) + "\n" + Localise1("DIPLO_SKILL_IMPACT", "VALUE", "1") + "\n"))
		<< text;
}
