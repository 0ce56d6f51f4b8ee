// The policies tab: which idea buttons take clicks at which points, what the group rows show, how the groups
// share the two lists, the tooltips of ideas, and the confirmation that adopts one.

#include "PanelWorldFixture.h"

#include "country/ChangeIdeaCommand.h"
#include "country/Country.h"
#include "country/Idea.h"
#include "country/IdeaDatabase.h"
#include "dialogs/Dialog.h"
#include "gui/DeclaredControls.h"
#include "gui/FixedWindow.h"
#include "gui/GuiControl.h"
#include "gui/Icon.h"
#include "gui/ListBox.h"
#include "panels/CountryIdeaView.h"
#include "panels/IdeaConfirmDialog.h"
#include "panels/IdeaGroupEntry.h"
#include "rules/Localise.h"

namespace
{
// Tests the policies tab for a player's country stripped of its ideas. SetPoints gives the country
// its points and updates the view, after which the tests look at the group entries and their
// numbered buttons and pictures. A click on an idea opens a confirmation dialog, and agreeing
// posts the change to the context. The entries are read only after an Update or Show.
class CountryIdeaViewTest : public CPanelWorldFixture
{
protected:
	void SetUp() override
	{
		SetUpWorld(false, {"countryviews.gfx", "scrollbars.gui", "countryideas.gui"});
		// Each group is walked from its last idea to its first, because an idea requires the one
		// before it.
		for (const CIdeaGroup* group : IdeaDatabase::GetInstance()->GetIdeaGroups())
			for (auto idea = group->GetIdeas().rbegin(); idea != group->GetIdeas().rend(); ++idea)
				if (Country().HasIdea(**idea))
					Country().LowerIdea(**idea);
		m_View = std::make_unique<CCountryIdeaView>(*m_Context);
	}

	void TearDown() override
	{
		m_Context->DeleteAllPopups();
		m_View.reset();
		CPanelWorldFixture::TearDown();
	}

	CCountry& Country() { return *Player().GetCountry(); }
	CIdeaGroupEntry& Entry(int index) { return *m_View->GetEntries().at(static_cast<std::size_t>(index)); }
	// Elements are named by prefix and number counted from 1, so "idea_button_3" belongs to the
	// idea at index 2.
	static CGuiControl& Slot(CIdeaGroupEntry& entry, const char* prefix, int number)
	{
		return *dynamic_cast<CGuiControl*>(FindElement(*entry.GetWindow(), prefix + std::to_string(number)));
	}
	// The numbers of the entry's idea buttons that take clicks.
	static std::vector<int> EnabledButtons(CIdeaGroupEntry& entry)
	{
		std::vector<int> enabled;
		// A button takes clicks only if it is neither disabled nor held hidden, as those of
		// adopted ideas are.
		for (int i = 1; i <= entry.GetGroup()->GetIdeaCount(); ++i)
			if (!Slot(entry, "idea_button_", i).IsDisabled() && !Slot(entry, "idea_button_", i).IsHeldHidden())
				enabled.push_back(i);
		return enabled;
	}
	// Points are given in raw thousandths, so 200000 means 200.
	void SetPoints(int raw)
	{
		Country().SetIdeaPoints(CFixedPoint::FromRaw(raw));
		m_View->Update();
	}

	std::unique_ptr<CCountryIdeaView> m_View;
};
}

TEST_F(CountryIdeaViewTest, TwoHundredPointsEnableTheFirstIdeaOfEachGroup)
{
	// This is 199.999 points, one raw unit below the price of an idea.
	SetPoints(199999);
	ASSERT_FALSE(m_View->GetEntries().empty());
	for (CIdeaGroupEntry* entry : m_View->GetEntries())
		EXPECT_EQ(EnabledButtons(*entry), std::vector<int>{}) << entry->GetGroup()->GetName();
	// The dialog is built directly, past the disabled buttons, to show that it checks the points
	// itself and posts nothing on agreement.
	CIdeaConfirmDialog dialog(*m_Context, *Entry(0).GetGroup()->GetIdeas().front());
	EXPECT_FALSE(dialog.IsValid());
	dialog.OnAgree();
	EXPECT_TRUE(m_Context->m_Posted.empty());
	SetPoints(200000);
	// Only button 1 may open, since the second idea still lacks its predecessor.
	for (CIdeaGroupEntry* entry : m_View->GetEntries())
		EXPECT_EQ(EnabledButtons(*entry), std::vector<int>{1}) << entry->GetGroup()->GetName();
}

TEST_F(CountryIdeaViewTest, TwoAdoptedIdeasShowTwoPicturesTheThirdButtonAndStripFrameThree)
{
	m_View->Update();
	CIdeaGroupEntry& entry = Entry(0);
	for (int i = 0; i < 2; ++i)
		Country().AddIdea(entry.GetGroup()->GetIdeas()[static_cast<std::size_t>(i)]);
	// 500 points would pay for any one idea, so only the order of the ideas limits the choice to
	// the third.
	SetPoints(500000);
	EXPECT_EQ(EnabledButtons(entry), std::vector<int>{3});
	for (int i = 1; i <= entry.GetGroup()->GetIdeaCount(); ++i)
	{
		// Picture and button of one idea exclude each other: numbers 1 and 2 show the picture, the
		// rest show the button.
		EXPECT_EQ(Slot(entry, "idea_icon_", i).IsHeldHidden(), i > 2) << i;
		EXPECT_EQ(Slot(entry, "idea_button_", i).IsHeldHidden(), i <= 2) << i;
	}
	// The frame is one more than the number of adopted ideas: 2 give frame 3.
	EXPECT_EQ(dynamic_cast<CIcon*>(FindElement(*entry.GetWindow(), "idea_progress_strip"))->GetFrame(), 3);
}

TEST_F(CountryIdeaViewTest, GroupsAlternateBetweenTheTwoLists)
{
	m_View->Update();
	std::vector<std::string> available;
	for (const CIdeaGroup* group : IdeaDatabase::GetInstance()->GetIdeaGroups())
		if (group->IsReal() && group->GetIdeaCount() > 0 && group->IsAllowed(Player()))
			available.push_back(group->GetName());
	// At least three groups are needed for the first list to hold two, which tells alternating
	// apart from filling in sequence.
	ASSERT_GE(available.size(), 3U);
	for (int list = 0; list < 2; ++list)
	{
		std::vector<std::string> shown;
		for (CWindowHandle* row : m_View->GetList(list)->GetRows())
			shown.push_back(dynamic_cast<CIdeaGroupEntry*>(row)->GetGroup()->GetName());
		std::vector<std::string> expected;
		// List 0 takes the groups at 0, 2, 4 and list 1 those at 1, 3, 5, in database order.
		for (std::size_t i = static_cast<std::size_t>(list); i < available.size(); i += 2)
			expected.push_back(available[i]);
		EXPECT_EQ(shown, expected) << "list " << list;
	}
}

TEST_F(CountryIdeaViewTest, AnUnaffordableIdeaWithoutItsPredecessorNamesBothAndCostsTwoHundred)
{
	// Without points and without any adopted idea, both reasons apply to the third idea at once.
	SetPoints(0);
	CIdeaGroupEntry& entry = Entry(0);
	const std::string text = entry.GetTooltip(Slot(entry, "idea_button_", 3)).text;
	// Button 3 stands for index 2, so its predecessor is at index 1.
	const CIdea& previous = *entry.GetGroup()->GetIdeas()[1];
	EXPECT_NE(text.find(Localise1("NEED_PREVIOUS_IDEA", "PREV", previous.GetLocalisedName())), std::string::npos) << text;
	EXPECT_NE(text.find(Localise("CANNOT_AFFORD_IDEA")), std::string::npos) << text;
	EXPECT_NE(text.find(Localise1("IDEA_COST", "POINTS", "200")), std::string::npos) << text;
}

TEST_F(CountryIdeaViewTest, AgreeingPostsOneChangeAndPlaysTheIdeaSound)
{
	SetPoints(731500);
	CIdeaGroupEntry& entry = Entry(1);
	entry.OnIdeaClicked(&Slot(entry, "idea_button_", 1));
	ASSERT_EQ(m_Context->GetPopups().size(), 1U);
	auto* dialog = dynamic_cast<CIdeaConfirmDialog*>(m_Context->GetPopups().front().get());
	ASSERT_NE(dialog, nullptr);
	EXPECT_TRUE(dialog->IsValid());
	dialog->OnAgree();
	ASSERT_EQ(m_Context->m_Posted.size(), 1U);
	EXPECT_NE(dynamic_cast<CChangeIdeaCommand*>(m_Context->m_Posted[0].get()), nullptr);
	// Comparing the whole list means that the click which opened the dialog played no sound.
	EXPECT_EQ(m_Context->m_Played, std::vector<std::string>{"idea"});
	// Agreeing only marks the dialog as finished; it stays among the popups, so the pointer can
	// still be read.
	EXPECT_TRUE(dialog->IsFinished());
}

TEST_F(CountryIdeaViewTest, AnotherPlayerCountryRebuildsTheGroupsWithTheTabStillOpen)
{
	m_View->Show();
	const std::size_t franks = m_View->GetEntries().size();
	// The player changes in the shared game state without a word to the view, so the Update must
	// notice it and rebuild the entries.
	CGameState::GetInstance()->SetPlayerTag(Tag("GBR"));
	m_View->Update();
	EXPECT_TRUE(m_View->IsVisible());
	EXPECT_EQ(m_View->GetEntries().size(), franks);
	// Puts the first player back, so that the teardown meets the state that SetUp made.
	CGameState::GetInstance()->SetPlayerTag(Tag("FRA"));
}
