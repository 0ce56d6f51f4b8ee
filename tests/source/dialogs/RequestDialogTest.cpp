// The diplomatic request dialogs: who asks what, the one answer each request gets, when an open request lapses,
// and how the window grows with its text.

#include <gtest/gtest.h>

#include "DialogWorldFixture.h"
#include "country/Country.h"
#include "dialogs/DialogWindow.h"
#include "dialogs/ExpeditionaryForceDialog.h"
#include "dialogs/InGameDialogs.h"
#include "dialogs/MilAccessRequestDialog.h"
#include "dialogs/SellProvinceDialog.h"
#include "diplomacy/MilAccessAction.h"
#include "diplomacy/OfferMilAccessAction.h"
#include "diplomacy/SellProvAction.h"
#include "diplomacy/SendExpeditionaryForceAction.h"
#include "gui/DeclaredControls.h"
#include "gui/GuiControl.h"
#include "gui/InstantTextBox.h"
#include "gui/TextBox.h"
#include "map/Province.h"
#include "military/Army.h"
#include "RaisedUnits.h"
#include "rules/Localise.h"
#include "script/TextObject.h"

namespace
{
// Opens request dialogs on a prepared world and checks what they show, what they post and when
// they close. A request is made with a fixed date, the game date is then moved with SetDate, and
// RunFrame gives the dialog its turn and tells whether it is still open. Answers are read back
// through PostedAnswers and lapse notices through m_MessageLog, which the tests that check it
// start with RecordMessageLog before the dialog can write to it.
class RequestDialogTest : public CDialogWorldFixture
{
protected:
	void SetUp() override { SetUpDialogs(false); }

	// GBR is the one asking and the player the one who answers; the date starts the two months
	// after which the request lapses.
	CMilAccessAction AccessRequest(const char* date) { return CMilAccessAction(Tag("GBR"), Player(), CDate::FromString(date), true); }

	// Reads a text from either kind of text control. A missing element and one of another kind
	// both give an empty string, so a caller should compare with a text that is not empty.
	static std::string TextOf(const CDialog& dialog, const char* name)
	{
		const CGuiObject* element = FindElement(*dialog.GetWindow(), name);
		if (const auto* instant = dynamic_cast<const CInstantTextBox*>(element))
			return instant->GetText();
		const auto* box = dynamic_cast<const CTextBox*>(element);
		return box != nullptr ? box->GetText() : std::string();
	}
};
}

// The message log says in words that the request waited too long and was refused: who asked, and what.
TEST_F(RequestDialogTest, AnAccessRequestLapsesTheFrameAfterTwoMonthsWithOneDeclineAndSaysSo)
{
	RecordMessageLog();
	const CMilAccessAction request = AccessRequest("1805.3.4");
	CMilAccessRequestDialog dialog(*m_Context, request);
	// Two months from 4 March end on 4 May, and that day still belongs to the request; 5 May is
	// the first on which it is refused.
	SetDate("1805.5.4");
	EXPECT_TRUE(RunFrame(dialog)) << "still open on the last day";
	EXPECT_TRUE(PostedAnswers().empty());
	EXPECT_TRUE(m_MessageLog.news.empty());
	SetDate("1805.5.5");
	EXPECT_FALSE(RunFrame(dialog));
	EXPECT_FALSE(RunFrame(dialog)) << "asked again, it answers nothing more";
	EXPECT_EQ(PostedAnswers(), std::vector<int>{CDiplomaticAction::ANSWER_DECLINED});
	// An assertion that stops the test, because the lines below read the first entry's parameters
	// and there must be one.
	ASSERT_EQ(m_MessageLog.news, std::vector<std::string>{"REQUESTLAPSED"});
	EXPECT_EQ(m_MessageLog.parameters[0].GetValue("ACTOR"), Tag("GBR").GetName());
	EXPECT_EQ(m_MessageLog.parameters[0].GetValue("REQUEST"), Localise("MILACCTITLE"));
}

// A request the player answered tells of no lapse when its time passes later.
TEST_F(RequestDialogTest, AnAnsweredRequestTellsOfNoLapse)
{
	RecordMessageLog();
	const CMilAccessAction request = AccessRequest("1805.3.4");
	CMilAccessRequestDialog dialog(*m_Context, request);
	// The answer comes before the date is moved, so the frame after it finds a request both
	// answered and out of time. The answer has to win: no second decline and no notice.
	dialog.OnDecline();
	SetDate("1805.6.1");
	EXPECT_FALSE(RunFrame(dialog));
	EXPECT_EQ(PostedAnswers(), std::vector<int>{CDiplomaticAction::ANSWER_DECLINED});
	EXPECT_TRUE(m_MessageLog.news.empty());
}

TEST_F(RequestDialogTest, AgreeingPostsOneAcceptanceEvenWhenTheRequestLapsesThatFrame)
{
	const CMilAccessAction request = AccessRequest("1805.3.4");
	CMilAccessRequestDialog dialog(*m_Context, request);
	dialog.OnAgree();
	SetDate("1805.6.1");
	EXPECT_FALSE(RunFrame(dialog));
	EXPECT_EQ(PostedAnswers(), std::vector<int>{CDiplomaticAction::ANSWER_ACCEPTED});
	// The cast to a reference throws if the posted command is of another type. The answer carries
	// the request as it was made, with GBR still the actor and the player the recipient, not
	// turned round for the reply.
	const auto& posted = dynamic_cast<const CDiplomaticActionCommand&>(*m_Context->m_Posted.front());
	EXPECT_EQ(posted.GetAction().GetActor(), Tag("GBR"));
	EXPECT_EQ(posted.GetAction().GetRecipient(), Player());
}

TEST_F(RequestDialogTest, AnAccessOfferDiffersFromARequestOnlyInItsDescription)
{
	const CMilAccessAction request = AccessRequest("1805.3.4");
	const COfferMilAccessAction offer(Tag("GBR"), Player(), CDate::FromString("1805.3.4"), true);
	// One dialog class serves both actions, and the type of the action it is given decides the
	// description's key.
	CMilAccessRequestDialog asked(*m_Context, request);
	CMilAccessRequestDialog offered(*m_Context, offer);
	const CTextObject name(Tag("GBR").GetName());
	EXPECT_EQ(TextOf(asked, "Description"), Localise1Text("MILACCREQDESC", "COUNTRY", name));
	EXPECT_EQ(TextOf(offered, "Description"), Localise1Text("MILACC_OFFER_REQ_DESC", "COUNTRY", name));
	EXPECT_EQ(TextOf(asked, "Title"), request.GetTitle());
	EXPECT_EQ(asked.GetAgreeButton()->GetShortcutKey(), 0) << "a request is accepted with the mouse only";
}

TEST_F(RequestDialogTest, ThePriceOfAProvinceIsAPlainInteger)
{
	const CSellProvAction sale(Tag("GBR"), Player(), CDate::FromString("1805.3.4"), 1250, PROVINCE);
	CSellProvinceDialog dialog(*m_Context, sale);
	const std::string text = TextOf(dialog, "Description");
	// The blanks on both sides rule out digits or a separator joined to the price, and the last
	// check rules out a decimal point after it, as in "1250.00".
	EXPECT_NE(text.find(" 1250 "), std::string::npos) << text;
	EXPECT_NE(text.find(Province(PROVINCE).GetName()), std::string::npos) << text;
	EXPECT_EQ(text.find("1250."), std::string::npos) << text;
}

TEST_F(RequestDialogTest, TheWindowGrowsOnlyPastFourHundredPixelsOfText)
{
	struct
	{
		int height;
		// Up to 400 the window keeps its size. Beyond that it grows by the text height less 170:
		// 401 gives 231 and 600 gives 430, so the first pixel over the limit brings a jump and not
		// a growth of one.
		int growth;
	} cases[] = {{120, 0}, {400, 0}, {401, 231}, {600, 430}};
	for (const auto& c : cases)
	{
		// A new dialog for each case, since growth changes the window and would carry over into
		// the next measurement.
		const CMilAccessAction request = AccessRequest("1805.3.4");
		CMilAccessRequestDialog dialog(*m_Context, request);
		CDialogWindow& window = *dialog.GetWindow();
		const SPoint size = window.GetSize();
		const SPoint agree = dialog.GetAgreeButton()->GetPosition();
		dialog.GrowForText(c.height, CDiplomaticRequestDialog::GROWTH_LIMIT);
		EXPECT_EQ(window.GetSize().y - size.y, c.growth) << c.height;
		EXPECT_EQ(window.GetSize().x, size.x) << c.height;
		// The button has to move down by as much as the window grows, or the longer text would run
		// over it.
		EXPECT_EQ(dialog.GetAgreeButton()->GetPosition().y - agree.y, c.growth) << c.height;
	}
}

TEST_F(RequestDialogTest, ARequestOpensAmongThePopupsWithItsSound)
{
	CInGameDialogs dialogs(*m_Context);
	// The request is a temporary that ends with this statement, so a clone is handed over for the
	// dialog to work on.
	dialogs.ShowDiplomaticRequest(AccessRequest("1805.3.4").Clone());
	ASSERT_EQ(m_Context->GetPopups().size(), 1u);
	// The popup list owns the dialog and this is only a borrowed pointer; it must not be used once
	// SweepPopups has removed the popup.
	auto* dialog = dynamic_cast<CMilAccessRequestDialog*>(m_Context->GetPopups().front().get());
	ASSERT_NE(dialog, nullptr);
	EXPECT_TRUE(dialog->GetWindow()->IsVisible());
	// Answering does not take the dialog off the list; the sweep that follows does.
	dialog->OnDecline();
	m_Context->SweepPopups();
	EXPECT_TRUE(m_Context->GetPopups().empty());
	EXPECT_EQ(PostedAnswers(), std::vector<int>{CDiplomaticAction::ANSWER_DECLINED});
}

// Whoever asks whether a lapsed request is still open gets the answer and nothing more: the decline and its word in
// the message log come once, with the popup list's sweep.
TEST_F(RequestDialogTest, AskingWhetherALapsedRequestIsOpenPostsNothing)
{
	RecordMessageLog();
	m_Context->AddPopup(std::make_unique<CMilAccessRequestDialog>(*m_Context, AccessRequest("1805.3.4")));
	// Valid only until the sweep below empties the list.
	CGuiHandler& popup = *m_Context->GetPopups().back();
	SetDate("1805.5.5");
	// Asked twice on purpose: the question must have no effect, however often it is put before the
	// sweep.
	EXPECT_FALSE(popup.IsActive());
	EXPECT_FALSE(popup.IsActive());
	EXPECT_TRUE(PostedAnswers().empty());
	EXPECT_TRUE(m_MessageLog.news.empty());
	m_Context->SweepPopups();
	EXPECT_TRUE(m_Context->GetPopups().empty());
	EXPECT_EQ(PostedAnswers(), std::vector<int>{CDiplomaticAction::ANSWER_DECLINED});
	EXPECT_EQ(m_MessageLog.news, std::vector<std::string>{"REQUESTLAPSED"});
}

TEST_F(RequestDialogTest, AnExpeditionaryForceIsNamedWithWhereItStands)
{
	const CArmy* army = RaiseUnit<CArmy>(*Tag("GBR").GetCountry(), Province(PROVINCE), {"line"}, "Expedition");
	const CSendExpeditionaryForceAction offer(Tag("GBR"), Player(), CDate::FromString("1805.3.4"), army);
	CExpeditionaryForceDialog dialog(*m_Context, offer);
	// The expected text takes the name and the place from the army itself, so the test holds
	// whatever the unit is finally called or where it was placed.
	EXPECT_EQ(TextOf(dialog, "Description"), Localise3("SENDEXPEDITIONARY_REQ", "WHO", Tag("GBR").GetName(), "UNIT",
		army->GetName(), "WHERE", army->GetLocation()->GetName()));
}
