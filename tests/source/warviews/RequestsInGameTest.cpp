// What another country asks of the player in a running game with its real views: the request waits in the bar of
// diplomatic message icons for the player's answer, and when it answers itself the message log says so.
#include "country/Country.h"
#include "country/CountryDatabase.h"
#include "diplomacy/Diplomacy.h"
#include "diplomacy/DiplomaticActionCommand.h"
#include "diplomacy/MilAccessAction.h"
#include "diplomacy/Relation.h"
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
