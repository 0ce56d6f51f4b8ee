// Raising troops from the province panel's build page: in the window on a virtual display a click on a template in
// the capital's land build page queues it, and in the headless game the same order raises the regiment there once
// its days have passed.
#include "../InGameFixture.h"
#include "WindowGame.h"

#include "country/BuildUnitCommand.h"
#include "country/Country.h"
#include "country/CountryDatabase.h"
#include "map/MilitaryConstruction.h"
#include "map/Province.h"
#include "military/SubUnit.h"
#include "military/Unit.h"
#include "rules/Brigade.h"
#include "rules/BrigadeDatabase.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// The capital of FRA in the sample world, and the first template of its land build page.
constexpr int BUILD_PAGE_PROVINCE = 307;
constexpr const char* BUILD_PAGE_TEMPLATE = "FRA_Grand_Battery_1805";

// The unit in the province holding the regiment, if any.
const CUnit* FindRegimentIn(const CProvince& province, const CIdPair& regiment)
{
	for (const CUnit* unit : province.GetUnits())
	{
		for (const CSubUnit* subUnit : unit->GetSubUnits())
		{
			if (subUnit->GetPair() == regiment)
				return unit;
		}
	}
	return nullptr;
}

class BuildPageGame : public InGameIdlerTest
{
};
}

// Province 307's panel, its land build page (the panel's "Army" button), and a click on the first template's
// "Raise": the queue lists the template with its days left.
TEST(BuildPageWindow, AClickOnATemplateOfTheCapitalsBuildPageQueuesIt)
{
	CXvfbServer server(1280, 1024);
	if (!server.IsRunning())
		GTEST_SKIP() << server.GetError();
	CTempDir home;
	const std::string picture = home.Str() + "/queued.png";
	const std::string output = RunWindowGame(server, home,
		"22 click @307-40 @307+30\n"
		"# the panel's Army button, then the first template's Raise button\n"
		"28 click 130 478\n"
		"32 click 40 289\n"
		"36 screenshot " + picture + "\n"
		"38 close\n");
	EXPECT_NE(output.find("Played 38 frames"), std::string::npos) << output;
	CPixelImage frame;
	ASSERT_TRUE(CPixelImage::LoadPng(picture, frame));
	EXPECT_TRUE(MatchesReference(CropWindowGame(frame, 0, 452, 248, 76), TEST_DATA_DIR "/build_page_queue.png"));
}

// The order the click posts, through the session of a local game: the province's queue holds it until its days
// have passed, and then the regiment stands in the province.
TEST_F(BuildPageGame, TheRegimentOrderedOnTheBuildPageStandsInTheProvinceOnceItsDaysHavePassed)
{
	Start();
	const CCountryTag france = CountryDatabase::GetInstance()->FindTag("FRA");
	CProvince* province = m_State->FindProvince(BUILD_PAGE_PROVINCE);
	ASSERT_NE(province, nullptr);
	ASSERT_EQ(province->GetOwner(), france);
	const CBrigade* brigade = CBrigadeDatabase::GetInstance()->GetBrigade(BUILD_PAGE_TEMPLATE);
	ASSERT_NE(brigade, nullptr);
	EXPECT_EQ(brigade->GetLocalisedName(), "Grand Battery of 1805") << "the template the window test clicks";

	auto command = std::make_unique<CBuildUnitCommand>(france, brigade, CIdPair(), CIdPair(), BUILD_PAGE_PROVINCE);
	command->AssignIds();
	m_Application->GetSession()->PostCommand(command.release());
	Frames(1);
	ASSERT_EQ(province->GetConstructions().size(), 1u) << "the order went through the session";
	const auto& item = dynamic_cast<const CMilitaryConstruction&>(*province->GetConstructions().front());
	const CIdPair regiment = item.GetRegimentId();
	const CDate finish = item.GetEndDate();
	EXPECT_EQ(FindRegimentIn(*province, regiment), nullptr);

	// Fast forward at the top speed runs a month a frame; the player's events do not stop it here.
	GetSystemSettings()->SetPauseOnEvent(false);
	m_State->SetSpeed(CGameState::MAX_SPEED);
	CSteppingClock::Step() = 0.01;
	m_Idler->ToggleFastForward();
	for (int month = 0; month < 8 && FindRegimentIn(*province, regiment) == nullptr; ++month)
	{
		EXPECT_LT(m_State->GetDate().GetHours(), finish.GetHours() + 24) << "the regiment is late";
		Frames(1);
	}
	const CUnit* army = FindRegimentIn(*province, regiment);
	ASSERT_NE(army, nullptr) << "the regiment stands in the province by " << m_State->GetDate().ToString();
	EXPECT_TRUE(army->IsArmy());
	EXPECT_EQ(army->GetCountry(), france);
	EXPECT_GE(m_State->GetDate().GetHours(), finish.GetHours());
	EXPECT_TRUE(province->GetConstructions().empty());
}
