#include "application/HeadlessGame.h"

#include "application/CommandLine.h"
#include "application/GameDatabases.h"
#include "core/Log.h"
#include "core/StopRequest.h"
#include "country/Country.h"
#include "diplomacy/DiplomaticRequests.h"
#include "gamestate/ClearAllControllersCommand.h"
#include "gamestate/DailyTickCommand.h"
#include "gamestate/GameState.h"
#include "gamestate/HistoryDatabase.h"
#include "gamestate/SaveGameFiles.h"
#include "gamestate/SetHistoricalDateCommand.h"
#include "gamestate/SetRandomCommand.h"
#include "gamestate/StartGameCommand.h"
#include "network/GameInfo.h"
#include "network/Session.h"
#include "rules/Defines.h"
#include "rules/Settings.h"

#include <algorithm>
#include <charconv>
#include <ctime>

namespace
{
// The words that ask for a headless game.
const char* const HEADLESS_WORDS[] = {"start=", "load=", "days=", "until="};
// The most days one run plays: far beyond any game's end.
constexpr int MAX_DAYS = 365 * 10000;
constexpr int MONTHS_PER_HALF_YEAR = 6;
constexpr int YEARS_PER_FIVE_YEARS = 5;

// A date of the calendar as year.month.day: false for anything else.
bool ReadDate(const std::string& text, CDate& date)
{
	if (std::count(text.begin(), text.end(), '.') != 2 || !CDate::IsValidText(text))
		return false;
	date = CDate::FromString(text);
	return true;
}

bool ReadNumber(const std::string& text, int& number)
{
	const auto [next, result] = std::from_chars(text.data(), text.data() + text.size(), number);
	return result == std::errc() && next == text.data() + text.size() && !text.empty();
}

// Whether the player's autosave setting asks for an autosave in the month that begins at the date.
bool IsAutosaveDue(int setting, const CDate& date)
{
	switch (setting)
	{
	case AUTOSAVE_MONTHLY:
		return true;
	case AUTOSAVE_HALFYEAR:
		return date.GetMonth() % MONTHS_PER_HALF_YEAR == 0;
	case AUTOSAVE_YEARLY:
		return date.GetMonth() == 0;
	case AUTOSAVE_FIVE_YEAR:
		return date.GetMonth() == 0 && date.GetYear() % YEARS_PER_FIVE_YEARS == 0;
	default:
		return false;
	}
}
}

bool CHeadlessGame::IsAsked(const CCommandLine& commandLine)
{
	for (const char* word : HEADLESS_WORDS)
	{
		if (!commandLine.GetValue(word).empty())
			return true;
	}
	return false;
}

bool CHeadlessGame::ReadSettings(const CCommandLine& commandLine, SSettings& settings, std::string& error)
{
	const std::string start = commandLine.GetValue("start=");
	const std::string until = commandLine.GetValue("until=");
	const std::string days = commandLine.GetValue("days=");
	const std::string seed = commandLine.GetValue("seed=");
	settings.load = commandLine.GetValue("load=");
	if (!commandLine.GetValue("save=").empty())
		settings.save = commandLine.GetValue("save=");
	if (!start.empty() && !ReadDate(start, settings.startDate))
		error = "start=" + start + " is no date of the form year.month.day";
	else if (!start.empty() && !settings.load.empty())
		error = "start= and load= both set a game up: give one of them";
	else if (!until.empty() && !ReadDate(until, settings.until))
		error = "until=" + until + " is no date of the form year.month.day";
	else if (!days.empty() && (!ReadNumber(days, settings.days) || settings.days < 0 || settings.days > MAX_DAYS))
		error = "days=" + days + " is no number of days from 0 to " + std::to_string(MAX_DAYS);
	else if (!seed.empty() && !ReadNumber(seed, settings.seed))
		error = "seed=" + seed + " is no whole number";
	settings.seeded = !seed.empty();
	const std::string ai = commandLine.GetValue("ai=");
	if (error.empty() && !ai.empty() && ai != "on" && ai != "off")
		error = "ai=" + ai + " is neither on nor off";
	settings.ai = ai != "off";
	if (!error.empty())
		return false;
	std::string path;
	if (!settings.load.empty() && !CSaveGameFiles::MakePath(settings.load, path, error))
		return false;
	return CSaveGameFiles::MakePath(settings.save, path, error);
}

CHeadlessGame::CHeadlessGame()
	: m_Session(std::make_unique<CSession>(CGameInfo("headless", "", 0, "game", 0, BASIC_TYPE_LOCAL)))
{
}

CHeadlessGame::~CHeadlessGame()
{
	CGameState* state = CGameState::GetInstanceIfCreated();
	if (state != nullptr && state->GetIdler() == this)
	{
		state->SetGameRunning(false);
		state->SetIdler(nullptr);
	}
}

bool CHeadlessGame::Run(const SSettings& settings, std::string& error)
{
	CGameState* state = CGameState::GetInstance();
	state->SetIdler(this);
	if (!SetUp(settings, error))
		return false;
	const CDate start = state->GetDate();
	while (!IsFinished(settings) && !CStopRequest::IsRaised())
	{
		PlayDay(settings.ai);
		if (m_AutosaveRequested)
			WriteAutosave();
	}
	if (!CSaveGameFiles::Save(settings.save, m_SavePath, error))
		return false;
	CLog("headlessgame", __LINE__, LOG_GAME) << "Played " << m_DaysPlayed << " days from " << start.ToString() << " to "
											 << state->GetDate().ToString() << ", saved as " << m_SavePath << std::endl;
	return true;
}

bool CHeadlessGame::SetUp(const SSettings& settings, std::string& error)
{
	CGameState* state = CGameState::GetInstance();
	if (!settings.load.empty())
	{
		if (!state->LoadSaveGameFromFile(settings.load, error))
			return false;
	}
	else
	{
		const CDate date = settings.startDate == CDate::InitNull() ? NBase::START_DATE : settings.startDate;
		m_Session->PostCommand(new CSetHistoricalDateCommand(date));
		const int32_t seed = settings.seeded ? settings.seed : static_cast<int32_t>(std::time(nullptr));
		m_Session->PostCommand(new CSetRandomCommand(seed, 0));
		m_Session->Update();
		state->SetStartDate(date);
	}
	// Every country is the computer's.
	m_Session->PostCommand(new CClearAllControllersCommand());
	m_Session->PostCommand(new CStartGameCommand());
	m_Session->Update();
	return true;
}

void CHeadlessGame::StartGame()
{
	CGameState* state = CGameState::GetInstance();
	// A new game takes its past from the history, raises the starting forces of the order-of-battle files and
	// works out its first month's figures; a saved game brought all of them.
	if (!state->IsLoadedFromSave())
	{
		CHistoryDatabase::GetInstance()->AttachToGame(state->GetDate());
		state->ValidateHistory();
	}
	state->SetGameRunning(true);
	state->PrepareGameStart();
	if (!state->IsLoadedFromSave())
	{
		for (CCountry* country : state->GetCountries())
			country->LoadOrderOfBattle();
		// The placeholder "---" is no country of the game and no save keeps it: it stays as it is.
		for (CCountry* country : state->GetCountries())
		{
			if (country != nullptr && country->GetTag().GetIndex() != 0)
				country->SetupAtGameStart();
		}
		state->MonthlyUpdate(false);
	}
	state->StartAI();
}

void CHeadlessGame::ResetGame(bool dropPlayers, bool resetDate)
{
	ReloadHistory(dropPlayers, resetDate);
}

bool CHeadlessGame::OnNewMonth()
{
	CGameState* state = CGameState::GetInstance();
	if (!state->IsTutorial() && IsAutosaveDue(CSettings::GetInstance()->GetAutosave(), state->GetDate()))
		m_AutosaveRequested = true;
	return true;
}

void CHeadlessGame::PlayDay(bool ai)
{
	CGameState* state = CGameState::GetInstance();
	m_Session->PostCommand(new CDailyTickCommand(state->GetChecksumList(), true));
	m_Session->Update();
	NDiplomaticRequests::AnswerLocalPlayer();
	// Without frames, every computer player runs its day's turn here, a share at a time as between frames.
	while (ai && (state->GetAIPassPosition() < 0 || !state->IsAIPassComplete()))
		state->RunAIPass();
	// The choices the day's events and decisions posted run before the day ends, so that a game saved now goes on
	// as the unbroken game does.
	m_Session->Update();
	++m_DaysPlayed;
}

bool CHeadlessGame::IsFinished(const SSettings& settings) const
{
	if (settings.until != CDate::InitNull())
		return CGameState::GetInstance()->GetDate() >= settings.until;
	return m_DaysPlayed >= settings.days;
}

void CHeadlessGame::WriteAutosave()
{
	m_AutosaveRequested = false;
	std::string error;
	if (!CSaveGameFiles::Autosave(error))
		CLog("headlessgame", __LINE__, LOG_ERROR) << error << std::endl;
}
