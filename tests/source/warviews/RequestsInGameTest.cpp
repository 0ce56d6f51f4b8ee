// What another country asks of the player in a running game with its real views: the request waits in the bar of
// diplomatic message icons for the player's answer, and when it answers itself the message log says so. An offer of
// peace pauses the game as it comes. The notice of a lapsed request comes alone, over no older notice, and never
// stands over the request itself.
#include "application/MessagePopup.h"
#include "country/Country.h"
#include "country/CountryDatabase.h"
#include "diplomacy/Diplomacy.h"
#include "diplomacy/DiplomaticActionCommand.h"
#include "diplomacy/MilAccessAction.h"
#include "diplomacy/PeaceOffer.h"
#include "diplomacy/Relation.h"
#include "diplomacy/RequestPeaceAction.h"
#include "dialogs/DiploMessageEntry.h"
#include "dialogs/DiploMessageHandler.h"
#include "dialogs/InGameDialogs.h"
#include "dialogs/ViewContext.h"
#include "gamestate/MessageHandler.h"
#include "gamestate/MessageParameterList.h"
#include "gamestate/MessageType.h"
#include "gamestate/MessageValue.h"
#include "panels/InGamePanels.h"
#include "gui/GuiManager.h"
#include "gui/GuiObject.h"
#include "application/MessageLog.h"
#include "warviews/InGameWarViews.h"

#include "../application/InGameFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace
{
class RequestsInGameTest : public InGameIdlerTest
{
protected:
	void SetUp() override
	{
		// As the program does, before the interface files are read: they hold the dialogs' types.
		CInGameWarViews::Install();
		InGameIdlerTest::SetUp();
		if (IsSkipped() || HasFatalFailure())
			return;
		Start();
		GetSystemSettings()->SetPauseOnEvent(false);
		m_State->SetSpeed(CGameState::MAX_SPEED);
	}
	void TearDown() override
	{
		CInGameViews::SetMaker(nullptr);
		InGameIdlerTest::TearDown();
	}

	// The icons of the bar of diplomatic messages on the screen.
	int ShownIcons() const
	{
		const std::vector<CGuiObject*> objects = m_Idler->GetGui()->GetObjects();
		return static_cast<int>(std::count_if(objects.begin(), objects.end(), [](const CGuiObject* object) {
			return object->IsVisible() && object->GetTypeName() == "diplo_message";
		}));
	}

	// A computer-run country's request for military access, posted; false when the rules refuse it.
	bool AskForAccess(const CCountryTag& asker)
	{
		asker.GetCountry()->AddEnvoys(0, CFixedPoint(1));
		auto request = std::make_unique<CMilAccessAction>(asker, m_State->GetPlayerTag(), m_State->GetDate(), true);
		if (!request->CheckRules())
			return false;
		m_Application->GetSession()->PostCommand(new CDiplomaticActionCommand(std::move(request)));
		Frames(3 * CGameState::TICKS_PER_DAY);
		return true;
	}
	// The date moves on by the days, and the frames that see it run.
	void PassDays(int days)
	{
		CDate later = m_State->GetDate();
		later.AddHours(days * CDate::HOURS_PER_DAY);
		m_State->SetDate(later);
		Frames(2);
	}
	// A notice of that type about the actor's request for military access, dated today.
	void PostNotice(const char* type, const std::string& actor, const CCountryTag& second = CCountryTag())
	{
		CMessageParameterList parameters;
		parameters.Add("ACTOR", actor);
		parameters.Add("REQUEST", CMilAccessAction(second, m_State->GetPlayerTag(), m_State->GetDate(), true).GetTitle());
		m_Idler->AddMessagePopup(CMessageValue(CMessageHandler::GetInstance()->GetMessageType(type), parameters,
									 m_State->GetPlayerTag(), 0, nullptr, second, 0, std::string()),
			CMessageAction());
	}
	// Whether a notice of the type with that actor is open.
	bool IsNoticeOpen(const std::string& type, const std::string& actor) const
	{
		for (CPopup* popup : m_Idler->GetPopups())
		{
			const auto* news = dynamic_cast<const CMessagePopup*>(popup);
			if (news != nullptr && !popup->IsClosed() && news->GetMessage().GetType()->GetName() == type &&
				news->GetMessage().GetParameters().GetValue("ACTOR") == actor)
				return true;
		}
		return false;
	}
	CDiploMessageHandler& Bar() const
	{
		return *dynamic_cast<CInGamePanels&>(*m_Idler->GetViews()).GetDialogs()->GetMessages();
	}

	bool LogHolds(const std::string& text) const
	{
		const std::vector<std::string> lines = m_Idler->GetMessageLog()->GetLines();
		return std::any_of(lines.begin(), lines.end(), [&text](const std::string& line) { return line.find(text) != std::string::npos; });
	}
};
}

// A computer-run country asks the player for military access: at the top speed, with the computer players taking
// their turns, the request waits as an icon in the bar, unanswered, until its 31 days are over; then it is refused,
// and the message log says that it lapsed unanswered as well as that it was refused.
TEST_F(RequestsInGameTest, AnAccessRequestWaitsInTheBarAndTheLogSaysWhenItLapses)
{
	const CCountryTag france = m_State->GetPlayerTag();
	const CCountryTag other = CountryDatabase::GetInstance()->FindTag("OST");
	ASSERT_TRUE(m_State->IsAIControlled(other.GetIndex()));
	other.GetCountry()->AddEnvoys(0, CFixedPoint(1));
	auto request = std::make_unique<CMilAccessAction>(other, france, m_State->GetDate(), true);
	ASSERT_TRUE(request->CheckRules());
	const std::unique_ptr<CDiplomaticAction> copy = request->Clone();
	m_Application->GetSession()->PostCommand(new CDiplomaticActionCommand(std::move(request)));
	Frames(3 * CGameState::TICKS_PER_DAY);
	EXPECT_EQ(m_Idler->dialogs, 1);
	EXPECT_EQ(ShownIcons(), 1) << "the request waits in the bar";
	EXPECT_NE(m_State->GetDiplomacy().FindOpenRequest(*copy), nullptr) << "unanswered";
	EXPECT_FALSE(LogHolds("lapsed"));

	CDate later = m_State->GetDate();
	later.AddHours(31 * CDate::HOURS_PER_DAY);
	m_State->SetDate(later);
	Frames(2);
	EXPECT_EQ(ShownIcons(), 0);
	EXPECT_EQ(m_State->GetDiplomacy().FindOpenRequest(*copy), nullptr) << "refused";
	EXPECT_FALSE(other.GetCountry()->GetRelation(france.GetIndex())->HasAccess());
	EXPECT_TRUE(LogHolds("request lapsed unanswered and was refused"));
}

// The player's enemies, run by the computer, offer him peace at the top speed: with the settings' pause on event on,
// the game pauses as the offer comes, so that the player sees it waiting in the bar before it can lapse; with the
// setting off, the game runs on and the offer waits in the bar.
TEST_F(RequestsInGameTest, APeaceOfferToThePlayerPausesTheGameUnlessTheSettingsSayNo)
{
	const CCountryTag france = m_State->GetPlayerTag();
	const struct
	{
		const char* enemy;
		bool pause;
	} cases[] = {{"GBR", true}, {"HAL", false}};
	for (const auto& c : cases)
	{
		const CCountryTag enemy = CountryDatabase::GetInstance()->FindTag(c.enemy);
		ASSERT_TRUE(france.GetCountry()->IsAtWarWith(enemy)) << c.enemy;
		GetSystemSettings()->SetPauseOnEvent(c.pause);
		enemy.GetCountry()->AddEnvoys(0, CFixedPoint(1));
		CPeaceOffer terms;
		terms.SetTreasury(10);
		auto request = std::make_unique<CRequestPeaceAction>(enemy, france, terms, m_State->GetDate());
		ASSERT_TRUE(request->CheckRules()) << c.enemy;
		const int shown = m_Idler->dialogs;
		m_Application->GetSession()->PostCommand(new CDiplomaticActionCommand(std::move(request)));
		for (int frame = 0; frame < 3 * CGameState::TICKS_PER_DAY && m_Idler->dialogs == shown; ++frame)
			Frames(1);
		ASSERT_GT(m_Idler->dialogs, shown) << c.enemy << "'s offer reached the player";
		EXPECT_EQ(m_Idler->IsPaused(), c.pause) << c.enemy;
		EXPECT_GE(ShownIcons(), 1) << "the offer waits in the bar";
		// The hour already on its way runs; no other follows while paused.
		Frames(1);
		const CDate date = m_State->GetDate();
		Frames(CGameState::TICKS_PER_DAY);
		EXPECT_EQ(m_State->GetDate() == date, c.pause) << m_State->GetDate().ToString();
		if (c.pause)
			m_Idler->TogglePause();
	}
}

// A request lapses unanswered at the top speed: its notice comes alone. The notices of news older than the request,
// which the player let stand, close; a notice of news that came after the request stays.
TEST_F(RequestsInGameTest, ALapsedRequestsNoticeStandsOverNoStaleNotice)
{
	const CCountryTag asker = CountryDatabase::GetInstance()->FindTag("OST");
	PostNotice("REVOLT", "Stale");
	PassDays(1);
	ASSERT_TRUE(AskForAccess(asker));
	ASSERT_EQ(ShownIcons(), 1);
	PostNotice("INDEPENDANCE", "Recent");
	ASSERT_TRUE(IsNoticeOpen("REVOLT", "Stale"));
	PassDays(31);
	EXPECT_EQ(ShownIcons(), 0) << "lapsed";
	EXPECT_TRUE(IsNoticeOpen("REQUESTLAPSED", asker.GetName()));
	EXPECT_FALSE(IsNoticeOpen("REVOLT", "Stale")) << "older than the request";
	EXPECT_TRUE(IsNoticeOpen("INDEPENDANCE", "Recent"));
}

// The same country asks again after its first request lapsed: opening the new request closes the notice that the
// first one lapsed, so that the notice never stands over the request itself; another country's notice stays.
TEST_F(RequestsInGameTest, OpeningARequestClosesTheNoticeThatItsEarlierCopyLapsed)
{
	const CCountryTag asker = CountryDatabase::GetInstance()->FindTag("OST");
	const CCountryTag other = CountryDatabase::GetInstance()->FindTag("GBR");
	ASSERT_TRUE(AskForAccess(asker));
	PassDays(32);
	ASSERT_TRUE(IsNoticeOpen("REQUESTLAPSED", asker.GetName()));
	PostNotice("REQUESTVOID", other.GetName(), other);
	ASSERT_TRUE(AskForAccess(asker));
	ASSERT_EQ(Bar().GetEntries().size(), 1U);
	Bar().GetEntries().front()->OnClick(nullptr);
	Frames(1);
	EXPECT_FALSE(IsNoticeOpen("REQUESTLAPSED", asker.GetName())) << "the request itself is open";
	EXPECT_TRUE(IsNoticeOpen("REQUESTVOID", other.GetName()));
	EXPECT_EQ(dynamic_cast<CInGamePanels&>(*m_Idler->GetViews()).GetContext()->GetPopups().size(), 1U);
}

// The same country asks again while its first request still waits in the bar, and the player opens the second: when
// the first lapses behind it, the message log says so, but no notice of it stands over the request the player reads.
TEST_F(RequestsInGameTest, AnEarlierCopyThatLapsesBehindAnOpenRequestLeavesNoNoticeOverIt)
{
	const CCountryTag asker = CountryDatabase::GetInstance()->FindTag("OST");
	ASSERT_TRUE(AskForAccess(asker));
	PassDays(10);
	ASSERT_TRUE(AskForAccess(asker));
	ASSERT_EQ(Bar().GetEntries().size(), 2U);
	Bar().GetEntries().back()->OnClick(nullptr);
	Frames(1);
	PassDays(25);
	EXPECT_TRUE(Bar().GetEntries().empty()) << "the first copy lapsed";
	EXPECT_TRUE(LogHolds("lapsed"));
	EXPECT_FALSE(IsNoticeOpen("REQUESTLAPSED", asker.GetName()));
	EXPECT_EQ(dynamic_cast<CInGamePanels&>(*m_Idler->GetViews()).GetContext()->GetPopups().size(), 1U) << "the second stays open";
}
