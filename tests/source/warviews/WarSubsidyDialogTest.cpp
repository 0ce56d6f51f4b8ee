// The war subsidy dialog: the months stepped by six around 6 to 60, the amount from the slider and the income,
// what agreeing posts, and the end of the dialog with the diplomacy tab.

#include "../panels/PanelWorldFixture.h"

#include "country/Country.h"
#include "diplomacy/DiplomaticActionCommand.h"
#include "diplomacy/WarSubsidyAction.h"
#include "dialogs/DialogWindow.h"
#include "gui/DeclaredControls.h"
#include "gui/Scrollbar.h"
#include "gui/TextBox.h"
#include "panels/CountryDiplomacyView.h"
#include "rules/Localise.h"
#include "warviews/WarSubsidyDialog.h"

namespace
{
class WarSubsidyDialogTest : public CPanelWorldFixture
{
protected:
	void SetUp() override
	{
		// The list has to be complete before SetUpWorld, as the dialog and the tab find their
		// window types among these files.
		m_InterfaceFiles.insert(m_InterfaceFiles.end(), {"countryviews.gfx", "frontend.gfx", "countryideas.gui", "countrydiplomacy.gui",
			"warsubsidydialog.gui"});
		SetUpWorld(false);
		m_View = std::make_unique<CCountryDiplomacyView>(*m_Context);
		m_View->Show();
		// The action only names the two countries: its date and amount are empty, and the dialog
		// puts its own into what it posts.
		m_Action = std::make_unique<CWarSubsidyAction>(Player(), Tag("GBR"), CDate(), true, 0, CFixedPoint());
		m_Dialog = std::make_unique<CWarSubsidyDialog>(*m_Context, *m_Action, *m_View);
	}

	void TearDown() override
	{
		// The dialog refers to the view and ends when that is hidden, so it goes first, then the
		// view, and the world last.
		m_Dialog.reset();
		m_View.reset();
		CPanelWorldFixture::TearDown();
	}

	// Raw values are thousandths: 10000 is an income of 10.
	void SetIncome(int raw) { Player().GetCountry()->SetEstimatedMonthlyIncome(CFixedPoint::FromRaw(raw)); }
	void SetSlider(float value)
	{
		dynamic_cast<CScrollbar*>(FindElement(*m_Dialog->GetWindow(), "money_slider"))->SetValue(value, true, true);
	}
	std::string Text(const char* name)
	{
		return dynamic_cast<CTextBox*>(FindElement(*m_Dialog->GetWindow(), name))->GetText();
	}
	// Needs at least one posted command, so callers check the count first. A command or action of
	// another type makes the reference casts throw, which fails the test.
	const CWarSubsidyAction& Posted()
	{
		const auto& command = dynamic_cast<const CDiplomaticActionCommand&>(*m_Context->m_Posted.front());
		return dynamic_cast<const CWarSubsidyAction&>(command.GetAction());
	}

	std::unique_ptr<CCountryDiplomacyView> m_View;
	std::unique_ptr<CWarSubsidyAction> m_Action;
	std::unique_ptr<CWarSubsidyDialog> m_Dialog;
};
}

TEST_F(WarSubsidyDialogTest, TheMonthsStepBySixAndWrapAround)
{
	ASSERT_NE(m_Dialog->GetWindow(), nullptr);
	EXPECT_EQ(m_Dialog->GetMonths(), 12);
	EXPECT_EQ(Text("duration_value"), "12 " + Localise("MONTHS"));
	// Eight steps lead from the initial 12 to 60; the next would be 66 and wraps to 6, and one
	// step down from 6 goes back to 60.
	for (int months = 18; months <= 60; months += 6)
	{
		m_Dialog->OnIncreaseDuration();
		EXPECT_EQ(m_Dialog->GetMonths(), months);
	}
	m_Dialog->OnIncreaseDuration();
	EXPECT_EQ(m_Dialog->GetMonths(), 6);
	EXPECT_EQ(Text("duration_value"), "6 " + Localise("MONTHS"));
	m_Dialog->OnDecreaseDuration();
	EXPECT_EQ(m_Dialog->GetMonths(), 60);
}

TEST_F(WarSubsidyDialogTest, TheAmountFollowsTheSliderAndTheIncomeAtTheNextFrame)
{
	SetIncome(10000);
	SetSlider(50);
	// Moving the slider is not enough: the amount is worked out in the frame, here 50 percent of
	// 10. RunFrame returns true as long as the dialog stays open.
	ASSERT_TRUE(RunFrame(*m_Dialog));
	EXPECT_EQ(m_Dialog->GetAmount(), CFixedPoint(5));
	EXPECT_EQ(Text("money_value"), "5.00");
	SetIncome(20000);
	ASSERT_TRUE(RunFrame(*m_Dialog));
	EXPECT_EQ(m_Dialog->GetAmount(), CFixedPoint(10)) << "a new month's income, the slider untouched";
	SetSlider(0);
	RunFrame(*m_Dialog);
	EXPECT_EQ(m_Dialog->GetAmount(), CFixedPoint());
}

TEST_F(WarSubsidyDialogTest, AgreeingPostsThreeDecimalsWhileTwoAreShown)
{
	// Half of 2.468 is 1.234: the text cuts it to 1.23, while the posted amount keeps the raw
	// 1234.
	SetIncome(2468);
	SetSlider(50);
	RunFrame(*m_Dialog);
	EXPECT_EQ(Text("money_value"), "1.23");
	m_Dialog->OnIncreaseDuration();
	m_Dialog->OnAgree();
	ASSERT_EQ(m_Context->m_Posted.size(), 1U);
	EXPECT_EQ(Posted().GetAmount(), CFixedPoint::FromRaw(1234));
	EXPECT_EQ(Posted().GetDuration(), 18);
	// The action given to the dialog had an empty date, so this one was taken from the game on
	// agreeing.
	EXPECT_EQ(Posted().GetDate(), CGameState::GetInstance()->GetDate());
	EXPECT_EQ(Posted().GetRecipient(), Tag("GBR"));
	EXPECT_FALSE(RunFrame(*m_Dialog)) << "done once agreed";
}

TEST_F(WarSubsidyDialogTest, ANegativeIncomeShowsNothingAndPostsNothing)
{
	SetIncome(-4000);
	SetSlider(50);
	RunFrame(*m_Dialog);
	// Half of -4 is -2: the amount itself stays negative and only the text stops at zero. Agreeing
	// then posts nothing but still closes the dialog.
	EXPECT_LT(m_Dialog->GetAmount(), CFixedPoint());
	EXPECT_EQ(Text("money_value"), "0.00");
	m_Dialog->OnAgree();
	EXPECT_TRUE(m_Context->m_Posted.empty());
	EXPECT_FALSE(RunFrame(*m_Dialog));
}

TEST_F(WarSubsidyDialogTest, ClosingTheDiplomacyTabEndsTheDialogWithoutPosting)
{
	SetIncome(10000);
	SetSlider(50);
	// The dialog must be alive before the tab is hidden, so that the false below can only come
	// from the hiding.
	ASSERT_TRUE(RunFrame(*m_Dialog));
	m_View->Hide();
	EXPECT_FALSE(RunFrame(*m_Dialog));
	EXPECT_TRUE(m_Context->m_Posted.empty());
}
