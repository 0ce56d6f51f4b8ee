// Twenty years of the sample world from 1700.1.1, every country run by the computer: the world keeps moving. Wars are
// declared in every five years, rulers come to the throne as the history dates them and as republics elect them,
// manpower stays within its maximum at every year's end, no loan is held past its expiry date and nothing is logged
// as an error. Every peace hands land only between the countries party to it, and its news names what changed hands.
// Saves taken along the way (at the start, after five and twenty years, in a battle with armies on the march) each
// load and save again to the same bytes.
#include "../../application/MountedFolder.h"
#include "../../application/SampleWorld.h"
#include "LogRecorder.h"

#include "ai/AIEventTable.h"
#include "ai/AIObject.h"
#include "application/CommandLine.h"
#include "application/HeadlessGame.h"
#include "country/Government.h"
#include "country/Loan.h"
#include "country/Monarch.h"
#include "country/Country.h"
#include "diplomacy/Relation.h"
#include "diplomacy/War.h"
#include "gamestate/CountryHistory.h"
#include "gamestate/CountryHistoryEntry.h"
#include "gamestate/HistoryDatabase.h"
#include "gamestate/MessageParameterList.h"
#include "gamestate/MessageValue.h"
#include "gamestate/SaveGameFiles.h"
#include "map/Province.h"
#include "military/Combat.h"
#include "military/CombatManager.h"
#include "script/IdRegistry.h"
#include "script/Keywords.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace
{
const CDate FIRST = CDate::FromString("1700.1.1");
const CDate LAST = CDate::FromString("1720.1.1");
constexpr int SEED = 1805;
constexpr int SPAN_YEARS = 5;
constexpr int SPANS = 4;

// A save taken of the running game: its name and the first day, after the game's first, that meets the condition.
struct SSavePoint
{
	const char* name;
	std::function<bool(CGameState&)> reached;
	bool saved = false;
};

bool IsBattleFoughtWithArmiesOnTheMarch(CGameState& state)
{
	bool battle = false;
	for (const auto& combat : state.GetCombatManager().GetCombats())
		battle = battle || !combat->IsSiege();
	bool marching = false;
	for (const CCountry* country : state.GetCountries())
	{
		if (country == nullptr)
			continue;
		for (const CUnit* unit : country->GetUnits())
			marching = marching || (unit->IsArmy() && unit->IsMoving());
	}
	return battle && marching;
}

// The rulers a country's history in the game records after the start date.
int CountRulersInPlay(CCountry& country)
{
	int rulers = 0;
	for (const CHistoryEntry* block : country.GetHistory().GetChildren())
	{
		for (const CHistoryEntry* entry : block->GetChildren())
			rulers += entry->GetType() == KEYWORD_MONARCH && FIRST < block->GetDate() ? 1 : 0;
	}
	return rulers;
}

// Whether the history folder dates a ruler of the country within the game's twenty years.
bool HistoryDatesARuler(const CCountry& country)
{
	const auto& histories = CHistoryDatabase::GetInstance()->GetCountryHistories();
	const auto index = static_cast<std::size_t>(country.GetTag().GetIndex());
	if (index >= histories.size())
		return false;
	for (const CHistoryEntry* block : histories[index]->GetChildren())
	{
		if (block->GetDate() <= FIRST || LAST <= block->GetDate())
			continue;
		for (const CHistoryEntry* entry : block->GetChildren())
		{
			if (entry->GetType() == KEYWORD_MONARCH)
				return true;
		}
	}
	return false;
}

std::vector<CCountry*> LandedCountries(const CGameState& state)
{
	std::vector<CCountry*> countries;
	for (CCountry* country : state.GetCountries())
	{
		if (country != nullptr && !country->GetTag().IsRebel() && !country->GetOwnedProvinces().empty())
			countries.push_back(country);
	}
	return countries;
}

// Every landed country's manpower within its maximum, and no loan held past its expiry date.
void CheckYearEnd(const CGameState& state)
{
	for (const CCountry* country : LandedCountries(state))
	{
		EXPECT_LE(country->GetManpower(), country->GetMaxManpower())
			<< country->GetTag().GetText() << " at " << state.GetDate().ToString();
		for (const auto& loan : country->GetLoans())
			EXPECT_LE(state.GetDate(), loan->GetExpiryDate()) << country->GetTag().GetText() << "'s loan";
	}
}

std::array<int, SPANS> CountWarsBySpan(const CGameState& state)
{
	std::array<int, SPANS> wars{};
	const auto count = [&wars](const CWar& war) {
		const int span = (war.GetStartDate().GetYear() - FIRST.GetYear()) / SPAN_YEARS;
		if (FIRST <= war.GetStartDate() && span >= 0 && span < SPANS)
			++wars[static_cast<std::size_t>(span)];
	};
	for (const auto& war : state.GetActiveWars())
		count(*war);
	for (const auto& war : state.GetPreviousWars())
		count(*war);
	return wars;
}

// The countries a peace between the two is made for: each of them with its whole side when it leads it, else with its
// vassals fighting on its side.
std::vector<CCountryTag> PeaceParties(const CCountryTag& first, const CCountryTag& second)
{
	const CCountry* country = first.GetCountry();
	const CRelation* relation = country != nullptr ? country->GetRelation(second.GetIndex()) : nullptr;
	const CWar* war = relation != nullptr ? relation->GetWar() : nullptr;
	if (war == nullptr)
		return {};
	std::vector<CCountryTag> parties;
	for (const CCountryTag& party : {first, second})
	{
		const std::vector<CCountryTag>& side = war->IsAttacker(party) ? war->GetAttackers() : war->GetDefenders();
		for (const CCountryTag& member : side)
		{
			const CCountry* ally = member.GetCountry();
			if (CWar::LeadsSide(side, party) || member == party || (ally != nullptr && ally->GetOverlordTag() == party))
				parties.push_back(member);
		}
	}
	return parties;
}

// Follows every accepted peace from its news, which every peace posts before it hands land over, to the next peace or
// the next day: each province that changed owner in between went from a country party to the peace to one party to
// it or to a nation the terms release, and the terms name the province, its released nation or its annexed owner.
class CPeaceWatch : public CAIObject
{
public:
	CPeaceWatch() { Subscribe(CAIEventTable::ROW_PROVINCE_OWNER_CHANGED, false); }
	void WriteMembers(CScriptWriter&) const override {}

	// The news of an accepted peace, whichever country hears it, is the one that carries its terms.
	void OnNews(const CMessageValue& message)
	{
		const std::string terms = message.GetParameters().GetValue("TERMS");
		if (terms.empty())
			return;
		Close();
		m_Open = true;
		m_Terms = terms;
		m_Date = CGameState::GetInstance()->GetDate();
		m_Parties = PeaceParties(message.GetFirstCountry(), message.GetSecondCountry());
		m_Changes.clear();
		EXPECT_FALSE(m_Parties.empty()) << "a peace between countries at war: " << m_Terms;
	}
	void OnProvinceOwnerChanged(const CCountryTag& previous, CProvince* province) override
	{
		if (m_Open)
			m_Changes.push_back({previous, province});
	}
	// Checks the peace that is open, if any.
	void Close()
	{
		if (!m_Open)
			return;
		m_Open = false;
		m_LandPeaces += m_Changes.empty() ? 0 : 1;
		for (const auto& [previous, province] : m_Changes)
		{
			const CCountryTag& owner = province->GetOwner();
			const bool released = province->IsCoreOf(owner) && Names(owner.GetName());
			const CCountry* former = previous.GetCountry();
			const bool annexed = former != nullptr && former->GetOwnedProvinces().empty() && Names(previous.GetName());
			const std::string what = province->GetName() + " from " + previous.GetText() + " to " + owner.GetText() +
				" on " + m_Date.ToString() + " by \"" + m_Terms + "\"";
			EXPECT_TRUE(IsParty(previous)) << what;
			EXPECT_TRUE(IsParty(owner) || released) << what;
			EXPECT_TRUE(Names(province->GetName()) || released || annexed) << what;
		}
	}
	int GetLandPeaces() const { return m_LandPeaces; }

private:
	bool IsParty(const CCountryTag& tag) const { return CWar::IsOnSide(m_Parties, tag); }
	bool Names(const std::string& name) const { return m_Terms.find(name) != std::string::npos; }

	bool m_Open = false;
	std::string m_Terms;
	CDate m_Date = CDate::InitNull();
	std::vector<CCountryTag> m_Parties;
	std::vector<std::pair<CCountryTag, CProvince*>> m_Changes;
	int m_LandPeaces = 0;
};

// A headless game whose news and days the peace watch follows.
class CPeaceWatchedGame : public CHeadlessGame
{
public:
	explicit CPeaceWatchedGame(CPeaceWatch& watch) : m_Watch(watch) {}
	bool AddLogMessage(const CMessageValue& message) override
	{
		m_Watch.OnNews(message);
		return CHeadlessGame::AddLogMessage(message);
	}
	void OnNewDay() override
	{
		m_Watch.Close();
		CHeadlessGame::OnNewDay();
	}

private:
	CPeaceWatch& m_Watch;
};

std::string ReadSave(const std::string& name)
{
	std::string path;
	std::string text;
	std::string error;
	EXPECT_TRUE(CSaveGameFiles::MakePath(name, path, error) && CSaveGameFiles::ReadWhole(path, text, error)) << error;
	return text;
}

void SaveAs(const char* name)
{
	std::string path;
	std::string error;
	EXPECT_TRUE(CSaveGameFiles::Save(name, path, error)) << error;
}

// The save loaded into a new game and written again at once.
std::string LoadAndWriteAgain(const std::string& name)
{
	CHeadlessGame::SSettings settings;
	settings.load = name;
	settings.ai = false;
	CHeadlessGame game;
	std::string error;
	EXPECT_TRUE(game.Start(settings, error)) << error;
	return CSaveGameFiles::WriteText(*CGameState::GetInstance());
}
}

TEST(LivingWorld, TwentyComputerYearsKeepTheWorldMovingAndEverySaveLoadsBackTheSame)
{
	const CMountedFolder data(TALVORA_DATA_DIR);
	ASSERT_TRUE(data.IsStarted());
	InitIds(0, 1);
	ASSERT_TRUE(LoadSampleWorld(true));
	SetUpSampleMapData();
	const CLogRecorderGuard log;
	std::vector<SSavePoint> points = {
		{"living_new", [](CGameState&) { return true; }},
		{"living_battle", IsBattleFoughtWithArmiesOnTheMarch},
		{"living_five", [](CGameState& state) { return state.GetDate().GetYear() >= FIRST.GetYear() + SPAN_YEARS; }},
	};
	CPeaceWatch peaces;
	{
		CHeadlessGame::SSettings settings;
		settings.startDate = FIRST;
		settings.seeded = true;
		settings.seed = SEED;
		CPeaceWatchedGame game(peaces);
		std::string error;
		ASSERT_TRUE(game.Start(settings, error)) << error;
		CGameState& state = *CGameState::GetInstance();
		SaveAs(points[0].name);
		points[0].saved = true;
		for (int year = FIRST.GetYear(); state.GetDate() < LAST; ++year)
		{
			// Day by day while a save point waits, then the rest of the year at once.
			const CDate yearEnd = CDate::FromString(std::to_string(year + 1) + ".1.1");
			while (state.GetDate() < yearEnd)
			{
				const bool waiting = std::any_of(points.begin(), points.end(), [](const SSavePoint& point) { return !point.saved; });
				CDate next = state.GetDate();
				next.AddHours(CDate::HOURS_PER_DAY);
				game.PlayUntil(waiting ? next : yearEnd);
				for (SSavePoint& point : points)
				{
					if (!point.saved && point.reached(state))
					{
						SaveAs(point.name);
						point.saved = true;
					}
				}
			}
			CheckYearEnd(state);
		}
		SaveAs("living_twenty");
		peaces.Close();
		EXPECT_GE(peaces.GetLandPeaces(), 1) << "no peace handed land over";

		const std::array<int, SPANS> wars = CountWarsBySpan(state);
		for (int span = 0; span < SPANS; ++span)
			EXPECT_GE(wars[static_cast<std::size_t>(span)], 1)
				<< "no war declared from " << FIRST.GetYear() + span * SPAN_YEARS;
		for (CCountry* country : LandedCountries(state))
		{
			const bool elects = country->GetGovernment() != nullptr && country->GetGovernment()->GetDuration() > 0;
			if (elects || HistoryDatesARuler(*country))
				EXPECT_GE(CountRulersInPlay(*country), 1) << country->GetTag().GetText() << " kept its ruler";
		}
	}
	for (const CLogRecorder::SLine& line : log->m_Lines)
		EXPECT_NE(line.m_Channel, LOG_ERROR) << line.m_Text;
	for (const SSavePoint& point : points)
		EXPECT_TRUE(point.saved) << point.name << " never came";
	for (const char* name : {"living_new", "living_battle", "living_five", "living_twenty"})
		EXPECT_EQ(LoadAndWriteAgain(name), ReadSave(name)) << name << " written again after its load";
	UnloadSampleWorld();
	ShutdownIds();
}
